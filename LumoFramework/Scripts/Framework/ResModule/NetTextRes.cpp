/*
 * Serves downloaded text from a pool: Allocate derives the address from the name, and TakeResult
 * re-encodes the answer as well-formed UTF-8.
 */
#include "LumoFramework/Scripts/Framework/ResModule/NetTextRes.h"

#include "Engine/Core/Utf8.h"
#include "Engine/Render/Unicode.h"
#include "LumoFramework/Scripts/Framework/ObjectPoolModule/ObjectPool.h"
#include "LumoFramework/Scripts/Framework/ResModule/ResFactory.h"

#include <cstring>

namespace Lumo
{

std::shared_ptr<NetTextRes> NetTextRes::Allocate(const std::string& name)
{
    ResFactory::EnsureInit();
    std::shared_ptr<NetTextRes> res = ObjectPool<NetTextRes>::S()->Allocate();
    res->m_Name = name;
    res->m_Url.clear(); // a recycled resource must not keep its previous address
    res->m_HashCode.clear();
    res->SetUrl(name.substr(std::min(name.size(), std::strlen(PREFIX_KEY))));
    return res;
}

void NetTextRes::Recycle2Cache()
{
    ObjectPool<NetTextRes>::S()->Recycle(std::static_pointer_cast<NetTextRes>(shared_from_this()));
}

bool NetTextRes::TakeResult(const Engine::WebRequest& request)
{
    const std::string& bytes = request.text();
    std::string text;
    text.reserve(bytes.size());
    // DecodeNext moves pos forward itself, which is why the loop has no step. The text can outgrow
    // the reserved size, as one malformed byte becomes the three bytes of U+FFFD.
    for (std::size_t pos = 0; pos < bytes.size();)
        Engine::AppendUtf8(text, Engine::Render::Unicode::DecodeNext(bytes, pos));
    m_RawAsset = std::move(text);
    // Decoding has no failure case: an empty answer succeeds with an empty string.
    return true;
}

} // namespace Lumo
