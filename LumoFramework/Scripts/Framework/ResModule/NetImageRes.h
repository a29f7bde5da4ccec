#pragma once
// An image downloaded by address: "NetImage:" + URL. The PNG or JPEG answer becomes a texture this resource owns;
// releasing destroys it. Loads are asynchronous only (LoadSync is always false, without a message).
// Main thread only.
#include "Engine/Render/Texture2D.h"
#include "LumoFramework/Scripts/Framework/ResModule/DownloadRes.h"

#include <memory>
#include <string>

namespace Lumo
{

class NetImageRes : public DownloadRes
{
public:
    static constexpr const char* PREFIX_KEY = "NetImage:";

    static std::shared_ptr<NetImageRes> Allocate(const std::string& name);

    void Recycle2Cache() override;
    void OnCacheReset() override {}

protected:
    std::string notDoneText() const override { return "NetImageRes WWW Not Done! Url:"; }
    bool TakeResult(const Engine::WebRequest& request) override;
    void OnReleaseRes() override;

private:
    std::shared_ptr<Engine::Texture2D> m_RawAsset;
};

} // namespace Lumo
