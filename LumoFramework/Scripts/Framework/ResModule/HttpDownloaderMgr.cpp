/*
 * Drives one download as a small state machine that Update advances each frame. AddDownloadTask
 * records the task, decides how much of the temporary file can be reused, and either sends a
 * request or flags the file for checking. Update then watches for bytes, a stall or the end, and
 * every outcome goes through CompleteFile or Fail, which free the downloader before calling back.
 * Cancel is the silent way out.
 */
#include "LumoFramework/Scripts/Framework/ResModule/HttpDownloaderMgr.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/Time.h"
#include "LumoFramework/Scripts/Framework/ResModule/ResUpdateConfig.h"

#include <filesystem>
#include <fmt/format.h>

namespace Lumo
{

namespace fs = std::filesystem;

namespace
{

// Returns -1 for a missing or unreadable file, which keeps it distinct from an empty one of size
// 0.
int64_t FileSize(const std::string& path)
{
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    return ec ? -1 : static_cast<int64_t>(size);
}

} // namespace

bool HttpDownloaderMgr::AddDownloadTask(const std::string& uri, const std::string& localPath, int64_t fileSize,
                                        OnDownloadProgress onProgress, OnDownloadError onError,
                                        OnDownloadFinished onFinished, OnDownloadBegin onBegin,
                                        OnDownloadValidCheck checker, bool logError)
{
    // A refusal returns before any task state changes, so a running download is not disturbed, and
    // none of the new task's callbacks is called.
    if (m_Busy)
    {
        Engine::Debug::LogError("HttpDownloaderMgr is busy!");
        return false;
    }
    if (uri.empty())
    {
        Engine::Debug::LogError("uri is empty");
        return false;
    }
    if (localPath.empty())
    {
        Engine::Debug::LogError("LocalPath is empty");
        return false;
    }
    if (!onError || !onFinished)
    {
        Engine::Debug::LogError("onError & onFinshed should not be null!");
        return false;
    }
    if (!ResUpdateConfig::IsAllowedUrl(uri))
    {
        Engine::Debug::LogError("HttpDownloaderMgr refused an address that is not https: " + uri);
        return false;
    }
    m_Task = Task{uri,
                  localPath,
                  fileSize,
                  0,
                  std::move(onProgress),
                  std::move(onError),
                  std::move(onFinished),
                  std::move(checker),
                  logError};
    m_Busy = true;
    std::error_code ec;
    fs::create_directories(fs::path(localPath).parent_path(), ec);
    const int64_t present = FileSize(tempPath());
    // With an expected size of 1000, a temporary file of 1200 bytes is removed and the download
    // starts at 0, one of 400 resumes at byte 400, and one of 1000 needs no request. If the size
    // is unknown (0), any non-empty file is resumed.
    if (present > 0 && fileSize > 0 && present > fileSize)
        fs::remove(tempPath(), ec);
    else if (present > 0)
        m_Task.resumeFrom = present;
    if (onBegin)
        onBegin(fileSize);
    if (fileSize > 0 && m_Task.resumeFrom == fileSize)
        m_Verifying = true; // complete already: checked at the next frame, like any finished download
    else
        Send();
    return true;
}

void HttpDownloaderMgr::Send()
{
    m_Request = Engine::WebRequest::Get(m_Task.uri);
    if (m_Task.resumeFrom > 0)
        m_Request->SetRequestHeader("Range", fmt::format("bytes={}-", m_Task.resumeFrom));
    // The second argument is true only on a resume, matching the Range header: the remaining bytes
    // belong after those already in the file.
    m_Request->SetDownloadFile(tempPath(), m_Task.resumeFrom > 0);
    if (m_Task.fileSize > 0)
        m_Request->SetMaxBodyBytes(static_cast<size_t>(m_Task.fileSize));
    m_TimedOut = false;
    m_LastBytes = 0;
    // The stall clock starts with the request, so a server that never sends a first byte also
    // times out.
    m_LastProgressTime = Engine::Time::realtimeSinceStartup();
    m_Request->SendWebRequest();
}

void HttpDownloaderMgr::Update()
{
    if (m_Verifying)
    {
        // Cleared before CompleteFile, because the finished callback may add a new task that sets
        // the flag again.
        m_Verifying = false;
        CompleteFile();
        return;
    }
    if (!m_Request)
        return;
    if (m_Request->isDone())
    {
        OnRequestDone();
        return;
    }
    const uint64_t bytes = m_Request->downloadedBytes();
    const float now = Engine::Time::realtimeSinceStartup();
    // The request counts its own bytes only, so the resume offset is added for the report: 400
    // resumed plus 100 received is 500.
    if (bytes != m_LastBytes)
    {
        m_LastBytes = bytes;
        m_LastProgressTime = now;
        if (m_Task.onProgress)
            m_Task.onProgress(m_Task.fileSize, m_Task.resumeFrom + static_cast<int64_t>(bytes));
    }
    else if (now - m_LastProgressTime > ResUpdateConfig::stallSeconds() && !m_TimedOut)
    {
        // Set so that the abort happens once and OnRequestDone can tell a stall from other errors.
        // The failure itself is reported when a later Update finds the request done.
        m_TimedOut = true;
        m_Request->Abort();
    }
}

void HttpDownloaderMgr::OnRequestDone()
{
    // Moving the request out empties m_Request, so a callback can start the next download and
    // Update will not handle this request twice.
    std::shared_ptr<Engine::WebRequest> request = std::move(m_Request);
    using Result = Engine::WebRequest::Result;
    // The stall is tested first, since an aborted request would otherwise be reported with its own
    // error. The partial file is dropped for status 416 (range not satisfiable) and for an
    // oversized response, where resuming from the same bytes would not help.
    if (m_TimedOut)
        Fail("Time-Out", false);
    else if (request->result() == Result::ProtocolError)
        Fail(fmt::format("status code:{0}", request->responseCode()), request->responseCode() == 416);
    else if (request->result() != Result::Success)
        Fail(request->error(), request->error().starts_with("Response larger"));
    else
        CompleteFile();
}

void HttpDownloaderMgr::CompleteFile()
{
    const int64_t size = FileSize(tempPath());
    // The tests short-circuit: with 1000 bytes expected and 998 on disk, the checker is not
    // called.
    if (size < 0 || (m_Task.fileSize > 0 && size != m_Task.fileSize) || (m_Task.checker && !m_Task.checker(tempPath())))
    {
        Fail("CheckLocalFile fail", true);
        return;
    }
    std::error_code ec;
    fs::rename(tempPath(), m_Task.localPath, ec);
    if (ec)
    {
        Fail("CheckLocalFile fail", true);
        return;
    }
    if (m_Task.onProgress)
        m_Task.onProgress(m_Task.fileSize, size);
    // The callback and path are taken out before the task is cleared. The downloader is then idle
    // when the callback runs, so the callback may add the next task at once.
    OnDownloadFinished finished = std::move(m_Task.onFinished);
    const std::string localPath = m_Task.localPath;
    m_Task = {};
    m_Busy = false;
    finished(localPath);
}

void HttpDownloaderMgr::Fail(const std::string& error, bool dropPartialFile)
{
    // The removal and the log line both need m_Task, so they come before the reset; onError runs
    // last, when a new task can be accepted.
    if (dropPartialFile)
    {
        std::error_code ec;
        fs::remove(tempPath(), ec);
    }
    if (m_Task.logError)
        Engine::Debug::LogError(fmt::format("HttpDownloaderMgr: {0} ({1})", error, m_Task.uri));
    OnDownloadError onError = std::move(m_Task.onError);
    m_Task = {};
    m_Busy = false;
    onError(error);
}

void HttpDownloaderMgr::Cancel()
{
    if (m_Request)
        m_Request->Abort();
    m_Request.reset();
    m_Task = {};
    m_Busy = false;
    m_Verifying = false;
}

} // namespace Lumo
