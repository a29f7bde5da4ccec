/*
 * Serves images from a pool: Allocate derives the address from the name, and TakeResult decodes
 * the answer into a texture held until OnReleaseRes.
 */
#include "LumoFramework/Scripts/Framework/ResModule/NetImageRes.h"

#include "LumoFramework/Scripts/Framework/ObjectPoolModule/ObjectPool.h"
#include "LumoFramework/Scripts/Framework/ResModule/ResFactory.h"

#include <cstring>

namespace Lumo
{

std::shared_ptr<NetImageRes> NetImageRes::Allocate(const std::string& name)
{
    ResFactory::EnsureInit();
    std::shared_ptr<NetImageRes> res = ObjectPool<NetImageRes>::S()->Allocate();
    res->m_Name = name;
    res->m_Url.clear(); // a recycled resource must not keep its previous address
    res->m_HashCode.clear();
    // "NetImage:" is cut off by length, without checking that it is there; a shorter name gives an
    // empty address.
    res->SetUrl(name.substr(std::min(name.size(), std::strlen(PREFIX_KEY))));
    return res;
}

void NetImageRes::Recycle2Cache()
{
    ObjectPool<NetImageRes>::S()->Recycle(std::static_pointer_cast<NetImageRes>(shared_from_this()));
}

bool NetImageRes::TakeResult(const Engine::WebRequest& request)
{
    m_RawAsset = Engine::Texture2D::LoadFromMemory(request.bytes(), m_HashCode);
    m_Asset = m_RawAsset.get();
    return m_RawAsset != nullptr;
}

void NetImageRes::OnReleaseRes()
{
    // The texture is held by shared_ptr, so dropping the pointer need not end it; DestroyImmediate
    // does so explicitly.
    if (m_RawAsset)
        Engine::Object::DestroyImmediate(m_RawAsset.get());
    m_RawAsset.reset();
    m_Asset = nullptr;
}

} // namespace Lumo
