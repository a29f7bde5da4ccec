#pragma once
// The in-memory downloader: one file at a time, fetched whole through the engine's web request, then written to
// the local path + ".temp", checked and moved to the local path. It shares the object "[Tools]/HttpDownloader" with
// the resumable HttpDownloaderMgr; this one suits small files (the body is held in memory, at most the task's size
// or the engine's body limit).
//
// Decisions:
// - Addresses pass ResUpdateConfig::IsAllowedUrl (https only) or the task is refused; a second task while one runs
//   is refused too.
// - "TimeOut" means no byte arrived for ResUpdateConfig::stallSeconds. A request that failed logs
//   "WWWDownload :{0}, WWW Errors:{1}" (address, error); one aborted elsewhere (not by Cancel) logs
//   "WWWDownloader WWW Not Done! Url:{0}".
// - An empty body, a body of another size than the task's (when known) or one the checker refuses fails with
//   "Raw Data Invalid."; a file that cannot be written logs "## Write WWW Download Data in File Error:" and the
//   reason, and fails with "SavaFileFromMemory Error". A failed task leaves no temporary file and never touches
//   the local path.
// Main thread only: Update watches the request.
#include "Engine/Net/WebRequest.h"
#include "LumoFramework/Scripts/Framework/ResModule/IHttpDownloader.h"
#include "LumoFramework/Scripts/Framework/SingletonModule/TMonoSingleton.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Lumo
{

class WWWDownloader : public TMonoSingleton<WWWDownloader>, public IHttpDownloader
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
    bool isBusy() const override { return m_Request != nullptr; }
    void Cancel() override;

private:
    struct Task
    {
        std::string uri;
        std::string localPath;
        int64_t fileSize = 0;
        OnDownloadProgress onProgress;
        OnDownloadError onError;
        OnDownloadFinished onFinished;
        OnDownloadValidCheck checker;
        bool logError = true;
    };

    void OnRequestDone(const Engine::WebRequest& request);
    // Writes, checks and moves the body into place; false after reporting the failure.
    bool SaveFile(const Engine::WebRequest& request);
    void Fail(const std::string& error);
    void LogError(const std::string& line) const;
    std::string tempPath() const { return m_Task.localPath + kTempSuffix; }

    Task m_Task;
    std::shared_ptr<Engine::WebRequest> m_Request;
    bool m_TimedOut = false;
    uint64_t m_LastBytes = 0;
    float m_LastProgressTime = 0;
};

} // namespace Lumo
