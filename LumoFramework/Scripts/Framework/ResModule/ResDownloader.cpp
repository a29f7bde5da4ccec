/*
 * Feeds queued tasks one by one to the HTTP downloader. AddDownloadTask queues and, when idle,
 * calls StartNext, which makes a task current and hands it over with callbacks. The end callback
 * reaches OnEnd, which reports the result and calls StartNext again. m_Current marks the queue as
 * busy, so it must be empty before another task can start.
 */
#include "LumoFramework/Scripts/Framework/ResModule/ResDownloader.h"

#include "Engine/Core/Debug.h"
#include "LumoFramework/Scripts/Framework/ResModule/HttpDownloaderMgr.h"

#include <algorithm>

namespace Lumo
{

void ResDownloader::AddDownloadTask(const std::shared_ptr<IDownloadTask>& task)
{
    // A null task, or one already queued or running, is ignored, so a task gets one turn per
    // request.
    if (!task || HasDownloadTask(task.get()))
        return;
    m_Queue.push_back(task);
    if (!m_Current)
        StartNext();
}

void ResDownloader::RemoveDownloadTask(const IDownloadTask* task)
{
    std::erase_if(m_Queue, [&](const auto& queued) { return queued.get() == task; });
    // Without the null check, a null task would match an idle queue.
    if (!m_Current || m_Current.get() != task)
        return;
    if (HttpDownloaderMgr* downloader = HttpDownloaderMgr::S())
        downloader->Cancel();
    m_Current.reset();
    StartNext();
}

bool ResDownloader::HasDownloadTask(const IDownloadTask* task) const
{
    return (m_Current && m_Current.get() == task) ||
           std::any_of(m_Queue.begin(), m_Queue.end(), [&](const auto& queued) { return queued.get() == task; });
}

void ResDownloader::StartNext()
{
    HttpDownloaderMgr* downloader = HttpDownloaderMgr::S();
    while (!m_Current && !m_Queue.empty() && downloader)
    {
        std::shared_ptr<IDownloadTask> task = std::move(m_Queue.front());
        m_Queue.pop_front();
        if (!task->needDownload())
            continue;
        // The task becomes current before the hand-over, so callbacks that compare against
        // m_Current already find it.
        m_Current = task;
        // The key is just compared, not dereferenced, so it may outlive the task; callbacks that
        // use the task lock the weak pointer first.
        const IDownloadTask* key = task.get();
        std::weak_ptr<IDownloadTask> weak = task;
        const bool added = downloader->AddDownloadTask(
            task->url(), task->localResPath(), task->fileSize(),
            [weak](int64_t total, int64_t done)
            {
                if (auto t = weak.lock())
                    t->SetDownloadProgress(static_cast<int>(total), static_cast<int>(done));
            },
            [key](const std::string& error) { ResDownloader::S()->OnEnd(key, false, error); },
            [key](const std::string&) { ResDownloader::S()->OnEnd(key, true, ""); },
            [key](int64_t) { ResDownloader::S()->OnBegin(key); },
            [weak](const std::string& path)
            {
                auto t = weak.lock();
                return t && t->OnValidCheck(path);
            },
            task->logError());
        if (!added)
        {
            // Cleared before the task is told, because its handler may add a task and start it
            // from there. The loop then sees m_Current set and stops; otherwise it tries the next
            // in the queue.
            m_Current.reset();
            task->OnDownLoadResult(false);
        }
    }
}

void ResDownloader::OnBegin(const IDownloadTask* task)
{
    if (!m_Current)
        Engine::Debug::LogError("ResDownloader: Error, Current Res Begin Download Is Null...");
    else if (m_Current.get() != task)
        Engine::Debug::LogError("ResDownloader: Error, Not Current Res Begin Download...");
}

void ResDownloader::OnEnd(const IDownloadTask* task, bool result, const std::string& error)
{
    if (!m_Current || m_Current.get() != task)
        return;
    // Moving the task out keeps it alive for its result and leaves the queue idle, so a task added
    // by the handler can start at once. StartNext then does nothing if one is already running.
    std::shared_ptr<IDownloadTask> ended = std::move(m_Current);
    if (!result)
        Engine::Debug::LogError("ResDownloader: Downloading Error:" + error);
    ended->OnDownLoadResult(result);
    StartNext();
}

} // namespace Lumo
