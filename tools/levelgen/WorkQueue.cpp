/*
 * Shares numbered jobs among threads through one atomic counter and returns when all have
 * finished.
 */
#include "WorkQueue.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace LevelGen
{

void WorkQueue::Run(int count, int threads, const std::function<void(int)>& job)
{
    if (threads <= 0)
        threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::atomic<int> next{0};
    std::vector<std::thread> workers;
    // More threads than jobs would find nothing to do.
    for (int t = 0; t < std::min(threads, count); ++t)
    {
        workers.emplace_back(
            [&]
            {
                for (int i = next.fetch_add(1); i < count; i = next.fetch_add(1))
                    job(i);
            });
    }
    // The workers hold references to these locals, so they must end first.
    for (std::thread& worker : workers)
        worker.join();
}

} // namespace LevelGen
