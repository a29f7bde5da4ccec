/*
 * Runs one download at a time: AddDownloadTask fills the task and sends the request, and Update
 * polls it until it is done. A non-null request is the busy mark, and it is cleared before the
 * outcome is handled. The body goes to a temporary file, is checked there and is then renamed to
 * the local path.
 */
#include "LumoFramework/Scripts/Framework/ResModule/WWWDownloader.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/Time.h"
#include "LumoFramework/Scripts/Framework/ResModule/ResUpdateConfig.h"

#include <filesystem>
#include <fmt/format.h>
#include <fstream>

namespace Lumo
{

namespace fs = std::filesystem;

bool WWWDownloader::AddDownloadTask(const std::string& uri, const std::string& localPath, int64_t fileSize,
                                    OnDownloadProgress onProgress, OnDownloadError onError,
                                    OnDownloadFinished onFinished, OnDownloadBegin onBegin,
                                    OnDownloadValidCheck checker, bool logError)
{
    // A refused task returns false and calls none of its callbacks, so the caller has to act on
    // the result.
    if (isBusy())
    {
        Engine::Debug::LogError("WWWDownloader is busy!");
        return false;
    }
    if (localPath.empty() || !ResUpdateConfig::IsAllowedUrl(uri))
    {
        Engine::Debug::LogError(localPath.empty() ? "WWWDownloader: LocalPath is empty"
                                                  : "WWWDownloader refused an address that is not https: " + uri);
        return false;
    }
    m_Task = Task{uri,
                  localPath,
                  fileSize,
                  std::move(onProgress),
                  std::move(onError),
                  std::move(onFinished),
                  std::move(checker),
                  logError};
    m_Request = Engine::WebRequest::Get(uri);
    // With a size of 1000 the body is capped at 1000 bytes; zero or less means unknown and leaves
    // the engine's own limit.
    if (fileSize > 0)
        m_Request->SetMaxBodyBytes(static_cast<size_t>(fileSize));
    m_TimedOut = false;
    m_LastBytes = 0;
    m_LastProgressTime = Engine::Time::realtimeSinceStartup();
    // This callback is not kept in the task because it runs just once, before the request is sent.
    if (onBegin)
        onBegin(fileSize);
    m_Request->SendWebRequest();
    return true;
}

void WWWDownloader::Update()
{
    if (!m_Request)
        return;
    if (m_Request->isDone())
    {
        // Moving the pointer out ends the busy state, while the local copy keeps the request alive
        // until its result has been handled.
        const std::shared_ptr<Engine::WebRequest> request = std::move(m_Request);
        OnRequestDone(*request);
        return;
    }
    const uint64_t bytes = m_Request->downloadedBytes();
    const float now = Engine::Time::realtimeSinceStartup();
    // A change in the byte count restarts the stall clock, and progress is reported only then.
    if (bytes != m_LastBytes)
    {
        m_LastBytes = bytes;
        m_LastProgressTime = now;
        if (m_Task.onProgress)
            m_Task.onProgress(m_Task.fileSize, static_cast<int64_t>(bytes));
    }
    else if (now - m_LastProgressTime > ResUpdateConfig::stallSeconds() && !m_TimedOut)
    {
        // The flag is set before the abort so OnRequestDone, which tests it first, reports a
        // timeout and not an aborted request. The request is kept, so the downloader stays busy
        // until a later Update sees it done.
        m_TimedOut = true;
        m_Request->Abort();
    }
}

void WWWDownloader::OnRequestDone(const Engine::WebRequest& request)
{
    using Result = Engine::WebRequest::Result;
    if (m_TimedOut)
    {
        LogError(fmt::format("WWWDownload :{0}, WWW Errors:{1}", m_Task.uri, "TimeOut"));
        Fail("TimeOut");
        return;
    }
    if (request.result() != Result::Success)
    {
        if (request.error() == "Request aborted")
            LogError(fmt::format("WWWDownloader WWW Not Done! Url:{0}", m_Task.uri));
        else
            LogError(fmt::format("WWWDownload :{0}, WWW Errors:{1}", m_Task.uri, request.error()));
        Fail(request.error());
        return;
    }
    if (!SaveFile(request))
        return;
    if (m_Task.onProgress)
        m_Task.onProgress(m_Task.fileSize, static_cast<int64_t>(request.bytes().size()));
    // The callback and path are taken out and the task cleared before the call; a new task started
    // by the callback would otherwise be wiped.
    const OnDownloadFinished finished = std::move(m_Task.onFinished);
    const std::string localPath = m_Task.localPath;
    m_Task = {};
    if (finished)
        finished(localPath);
}

bool WWWDownloader::SaveFile(const Engine::WebRequest& request)
{
    const std::span<const std::uint8_t> body = request.bytes();
    // For a size of 1000, a body of 990 bytes fails; for size 0, any body that is not empty
    // passes.
    if (body.empty() || (m_Task.fileSize > 0 && static_cast<int64_t>(body.size()) != m_Task.fileSize))
    {
        LogError("Raw Data Invalid.");
        Fail("Raw Data Invalid.");
        return false;
    }
    std::error_code ec;
    // The error code is not tested here, because a missing folder shows up below as a stream that
    // failed to open.
    fs::create_directories(fs::path(m_Task.localPath).parent_path(), ec);
    {
        // The inner scope closes the file before the checker reads it and before it is renamed.
        std::ofstream file(tempPath(), std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(body.data()), static_cast<std::streamsize>(body.size()));
        if (!file.good())
        {
            LogError("## Write WWW Download Data in File Error:" + tempPath());
            LogError("SavaFileFromMemory Error");
            fs::remove(tempPath(), ec);
            Fail("SavaFileFromMemory Error");
            return false;
        }
    }
    // The checker is given the temporary path, so a refused body never replaces the file at the
    // local path.
    if (m_Task.checker && !m_Task.checker(tempPath()))
    {
        fs::remove(tempPath(), ec);
        LogError("Raw Data Invalid.");
        Fail("Raw Data Invalid.");
        return false;
    }
    fs::rename(tempPath(), m_Task.localPath, ec);
    if (ec)
    {
        LogError("## Write WWW Download Data in File Error:" + ec.message());
        LogError("SavaFileFromMemory Error");
        fs::remove(tempPath(), ec);
        Fail("SavaFileFromMemory Error");
        return false;
    }
    return true;
}

void WWWDownloader::LogError(const std::string& line) const
{
    if (m_Task.logError)
        Engine::Debug::LogError(line);
}

void WWWDownloader::Fail(const std::string& error)
{
    const OnDownloadError onError = std::move(m_Task.onError);
    m_Task = {};
    if (onError)
        onError(error);
}

void WWWDownloader::Cancel()
{
    // Cancelling reports nothing: the callbacks are dropped with the task, and Update returns
    // early once the request is gone.
    if (m_Request)
        m_Request->Abort();
    m_Request.reset();
    m_Task = {};
}

} // namespace Lumo
