#pragma once
// The analytics stand-ins' worker: one thread that runs queued work after a delay, as the real SDKs answer from
// their own threads. PostToMain stands for an SDK's main-thread continuation: its answer comes on the main thread
// after a latency of unscaled frame time, so headless runs and tests that step frames see it after the same frames.
//
// Decisions:
// - World::Reset raises the generation: work queued before it is dropped, and a main-thread continuation of an
//   older world is skipped, so no answer reaches the objects of the next test.
// - The thread starts with the first post and is joined at process exit.
#include <chrono>
#include <cstdint>
#include <functional>

namespace Sdk::Analytics
{

class ServiceThread
{
public:
    // Runs `work` on the service thread `delay` from now.
    static void Post(std::chrono::milliseconds delay, std::function<void()> work);
    // Main thread: runs `work` on the main thread once `delay` of unscaled time has passed.
    static void PostToMain(std::chrono::milliseconds delay, std::function<void()> work);

    static std::uint64_t Generation();
};

} // namespace Sdk::Analytics
