#pragma once
// The queue of download tasks: one runs at a time through the HTTP downloader, the next starts when it ends.
//
// Decisions:
// - Tasks are held by shared_ptr until they end or are removed, so a queued resource outlives its last loader only
//   until RemoveDownloadTask (its release) takes it out.
// - A task that no longer needs its download when its turn comes is skipped without a result.
// - The downloader's callbacks find the queue through S() and compare the task with the current one, so a callback
//   of a task removed meanwhile changes nothing.
// Main thread only.
#include "LumoFramework/Scripts/Framework/ResModule/IDownloadTask.h"
#include "LumoFramework/Scripts/Framework/SingletonModule/TSingleton.h"

#include <deque>
#include <memory>

namespace Lumo
{

class ResDownloader : public TSingleton<ResDownloader>
{
public:
    void OnSingletonInit() override {}

    void AddDownloadTask(const std::shared_ptr<IDownloadTask>& task);
    void RemoveDownloadTask(const IDownloadTask* task);
    bool HasDownloadTask(const IDownloadTask* task) const;

private:
    void StartNext();
    void OnBegin(const IDownloadTask* task);
    void OnEnd(const IDownloadTask* task, bool result, const std::string& error);

    std::deque<std::shared_ptr<IDownloadTask>> m_Queue;
    std::shared_ptr<IDownloadTask> m_Current;
};

} // namespace Lumo
