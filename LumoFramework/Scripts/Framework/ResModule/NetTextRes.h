#pragma once
// A text downloaded by address: "NetText:" + URL. On success the answer, decoded as UTF-8 (malformed bytes become
// U+FFFD), is the resource's rawAsset (a std::string); there is no engine asset. Loads are asynchronous only.
// Main thread only.
#include "LumoFramework/Scripts/Framework/ResModule/DownloadRes.h"

#include <any>
#include <memory>
#include <string>

namespace Lumo
{

class NetTextRes : public DownloadRes
{
public:
    static constexpr const char* PREFIX_KEY = "NetText:";

    static std::shared_ptr<NetTextRes> Allocate(const std::string& name);

    const std::any& rawAsset() const override { return m_RawAsset; }
    void Recycle2Cache() override;
    void OnCacheReset() override {}

protected:
    std::string notDoneText() const override { return "NetTextRes WWW Not Done! Url:"; }
    bool TakeResult(const Engine::WebRequest& request) override;
    void OnReleaseRes() override { m_RawAsset.reset(); }

private:
    std::any m_RawAsset;
};

} // namespace Lumo
