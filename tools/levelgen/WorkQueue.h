#pragma once
// Runs job(0) .. job(count - 1) on `threads` threads (0: one per core); each job touches only its own result.
#include <functional>

namespace LevelGen
{

class WorkQueue
{
public:
    static void Run(int count, int threads, const std::function<void(int)>& job);
};

} // namespace LevelGen
