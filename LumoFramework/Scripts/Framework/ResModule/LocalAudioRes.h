#pragma once
// An audio file on the device: "LocalMusic:" + its absolute path. It is fetched as a file:// address (the path
// percent-encoded, so spaces and '#' or '?' in file names stay part of the path) and decoded into an audio clip
// this resource owns; releasing destroys the clip. Loads are asynchronous only.
// Main thread only.
#include "Engine/Audio/AudioClip.h"
#include "LumoFramework/Scripts/Framework/ResModule/DownloadRes.h"

#include <memory>
#include <string>

namespace Lumo
{

class LocalAudioRes : public DownloadRes
{
public:
    static constexpr const char* PREFIX_KEY = "LocalMusic:";

    static std::shared_ptr<LocalAudioRes> Allocate(const std::string& name);

    // The file itself.
    std::string localResPath() const override { return m_Url; }
    void Recycle2Cache() override;

protected:
    std::string requestUrl() const override;
    std::string notDoneText() const override { return "LocalAudioRes WWW Not Done! Url:"; }
    bool TakeResult(const Engine::WebRequest& request) override;
    void OnReleaseRes() override;

private:
    std::unique_ptr<Engine::AudioClip> m_RawAsset;
};

} // namespace Lumo
