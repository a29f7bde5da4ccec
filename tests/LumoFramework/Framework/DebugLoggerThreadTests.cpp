/*
 * Lets three threads log 200 numbered lines each while the main thread steps frames, then reads
 * the file back and groups its lines by thread. A line such as "2:7" names its thread and index,
 * which makes lost, doubled or swapped lines visible.
 */
#include "Engine/Core/Debug.h"
#include "LumoFramework/Framework/DebugLoggerTest.h"
#include "LumoFramework/Scripts/Framework/DebugModule/DebugLogger.h"

#include <atomic>
#include <map>
#include <thread>
#include <vector>

using Engine::Debug;
using Lumo::DebugLogger;

namespace
{

// Workers log while the main thread runs frames that write the file: every line arrives exactly once and each
// thread's lines keep their order.
TEST_F(DebugLoggerTest, LinesFromWorkersReachTheFileOnceEachInTheirOrder)
{
    Debug::Capture quiet;
    DebugLogger::S()->InitDebuggerLog("", true, true);
    constexpr int kThreads = 3;
    constexpr int kLines = 200;
    std::atomic<int> finished{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t)
        workers.emplace_back(
            [&, t]
            {
                // Odd indices go out as warnings and even ones as plain lines, so "2:7" is a
                // warning and "2:8" is not.
                for (int i = 0; i < kLines; ++i)
                    (i % 2 ? Debug::LogWarning : Debug::Log)(std::to_string(t) + ":" + std::to_string(i));
                finished.fetch_add(1);
            });
    while (finished.load() < kThreads)
        Frame();
    for (std::thread& worker : workers)
        worker.join();
    // A worker may have queued its last lines after the final frame of the loop had written the
    // file, so one more frame is needed after the joins.
    Frame();

    std::map<int, std::vector<int>> seen;
    for (const std::string& line : FileLines())
    {
        size_t colon = line.find(':');
        ASSERT_NE(colon, std::string::npos) << line;
        seen[std::stoi(line.substr(0, colon))].push_back(std::stoi(line.substr(colon + 1)));
    }
    ASSERT_EQ(seen.size(), static_cast<size_t>(kThreads));
    for (const auto& [thread, indices] : seen)
    {
        ASSERT_EQ(indices.size(), static_cast<size_t>(kLines)) << "thread " << thread;
        for (int i = 0; i < kLines; ++i)
            ASSERT_EQ(indices[i], i);
    }
    // The workers log 300 warnings in total, far more than the 21 that are kept.
    EXPECT_EQ(DebugLogger::screenLines().size(), 21u);
}

} // namespace
