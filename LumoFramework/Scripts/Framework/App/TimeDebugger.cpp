/*
 * Measures elapsed wall-clock time from a stored start point, which reading leaves unchanged, so
 * several readings share one start. Without StartRecord the start is the clock's epoch.
 */
#include "LumoFramework/Scripts/Framework/App/TimeDebugger.h"

#include "LumoFramework/Scripts/Framework/DebugModule/Log.h"

#include <chrono>
#include <ratio>

namespace Lumo
{

namespace
{
// The cost lines count the wall clock in 100 ns ticks.
using Ticks = std::chrono::duration<long long, std::ratio<1, 10000000>>;
} // namespace

void TimeDebugger::StartRecord()
{
    m_StartTime = Engine::Time::Now();
}

void TimeDebugger::ShowCostTime(const std::string& tag) const
{
    if (!Log::IsEnabled(Log::LogFlag::Game))
        return;
    // Whole ticks, fraction cut off: 1.5 s gives 15000000, logged as 1.5.
    long long ticks = std::chrono::duration_cast<Ticks>(Engine::Time::Now() - m_StartTime).count();
    Log::Log_Game(tag + " cost:" + ToLogText(static_cast<double>(ticks) / 10000000.0));
}

} // namespace Lumo
