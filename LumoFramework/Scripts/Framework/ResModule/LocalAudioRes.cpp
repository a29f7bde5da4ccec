/*
 * Turns a name into a file address and the fetched bytes into an audio clip. Allocate takes an
 * object from the pool and cuts the path out of the name, requestUrl encodes that path for the
 * request, and TakeResult decodes the answer into m_RawAsset.
 */
#include "LumoFramework/Scripts/Framework/ResModule/LocalAudioRes.h"

#include "LumoFramework/Scripts/Framework/ObjectPoolModule/ObjectPool.h"
#include "LumoFramework/Scripts/Framework/ResModule/ResFactory.h"

#include <cstring>
#include <filesystem>

namespace Lumo
{

namespace
{

// Unreserved URL characters and the path separator, in ASCII whatever the locale.
bool KeptInUrl(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~' || c == '/';
}

} // namespace

std::shared_ptr<LocalAudioRes> LocalAudioRes::Allocate(const std::string& name)
{
    ResFactory::EnsureInit();
    std::shared_ptr<LocalAudioRes> res = ObjectPool<LocalAudioRes>::S()->Allocate();
    res->m_Name = name;
    res->m_Url.clear(); // a recycled resource must not keep its previous path
    // Capping the offset at the name's length makes a name shorter than the prefix give an empty
    // path, where substr would otherwise throw.
    std::string path = name.substr(std::min(name.size(), std::strlen(PREFIX_KEY)));
    if (!path.empty())
        res->m_Url = std::move(path);
    return res;
}

void LocalAudioRes::Recycle2Cache()
{
    ObjectPool<LocalAudioRes>::S()->Recycle(std::static_pointer_cast<LocalAudioRes>(shared_from_this()));
}

std::string LocalAudioRes::requestUrl() const
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (unsigned char c : m_Url)
    {
        if (KeptInUrl(c))
            url += static_cast<char>(c);
        else
        {
            url += '%';
            url += kHex[c >> 4];
            url += kHex[c & 0xF];
        }
    }
    return url;
}

bool LocalAudioRes::TakeResult(const Engine::WebRequest& request)
{
    m_RawAsset =
        Engine::AudioClip::LoadFromMemory(std::as_bytes(request.bytes()), std::filesystem::path(m_Url).stem().string());
    // m_Asset borrows the clip that m_RawAsset owns, so OnReleaseRes must clear both.
    m_Asset = m_RawAsset.get();
    return m_RawAsset != nullptr;
}

void LocalAudioRes::OnReleaseRes()
{
    if (m_RawAsset)
        Engine::Object::DestroyImmediate(m_RawAsset.get());
    m_RawAsset.reset();
    m_Asset = nullptr;
}

} // namespace Lumo
