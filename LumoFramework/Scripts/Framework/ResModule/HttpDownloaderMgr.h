#pragma once
// The resumable HTTP downloader: one file at a time, streamed into the local path + ".temp" through the engine's
// web request, continued from the bytes already there ("Range"), and moved to the local path only once complete
// and accepted by the task's checker.
//
// Decisions:
// - Addresses pass ResUpdateConfig::IsAllowedUrl (https only) or the task is refused.
// - "Time-Out" means no byte arrived for ResUpdateConfig::stallSeconds; the whole transfer has no time limit, so a
//   large file on a slow line still completes.
// - The finished file must have the task's size (when known) before the checker sees it; a file of another size,
//   or one the checker refuses, is deleted ("CheckLocalFile fail"), so the next try starts afresh. A partial file
//   left by a stall or a lost connection stays for the next try to continue.
// - A temporary file already as large as the task's size is checked without a request; a larger one is deleted.
// Main thread only: the request completes in the frame loop and Update watches it.
#include "Engine/Net/WebRequest.h"
#include "LumoFramework/Scripts/Framework/ResModule/IHttpDownloader.h"
#include "LumoFramework/Scripts/Framework/SingletonModule/TMonoSingleton.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Lumo
{

class HttpDownloaderMgr : public TMonoSingleton<HttpDownloaderMgr>, public IHttpDownloader
{
public:
    static constexpr TMonoSingletonName singletonName{"[Tools]/HttpDownloader"};
    static constexpr const char* kTempSuffix = ".temp";

    void OnSingletonInit() override {}
    void Update() override;
    void OnDestroy() override { Cancel(); }

    bool AddDownloadTask(const std::string& uri, const std::string& localPath, int64_t fileSize,
                         OnDownloadProgress onProgress, OnDownloadError onError, OnDownloadFinished onFinished,
                         OnDownloadBegin onBegin, OnDownloadValidCheck checker, bool logError) override;
    bool isBusy() const override { return m_Busy; }
    void Cancel() override;

private:
    struct Task
    {
        std::string uri;
        std::string localPath;
        int64_t fileSize = 0;
        int64_t resumeFrom = 0;
        OnDownloadProgress onProgress;
        OnDownloadError onError;
        OnDownloadFinished onFinished;
        OnDownloadValidCheck checker;
        bool logError = true;
    };

    void Send();
    void OnRequestDone();
    // Checks the complete temporary file and moves it into place; the task's callbacks are called last.
    void CompleteFile();
    void Fail(const std::string& error, bool dropPartialFile);
    std::string tempPath() const { return m_Task.localPath + kTempSuffix; }

    Task m_Task;
    bool m_Busy = false;
    bool m_Verifying = false;
    std::shared_ptr<Engine::WebRequest> m_Request;
    bool m_TimedOut = false;
    uint64_t m_LastBytes = 0;
    float m_LastProgressTime = 0;
};

} // namespace Lumo
