#pragma once
// A stopwatch on the engine's wall clock (so tests can drive it) that logs cumulative costs at the Game flag.
#include "Engine/Core/Time.h"

#include <string>

namespace Lumo
{

class TimeDebugger
{
public:
    void StartRecord();
    // Logs tag + " cost:" + the seconds since StartRecord, with their fraction.
    void ShowCostTime(const std::string& tag) const;

private:
    Engine::Time::WallClock::time_point m_StartTime{};
};

} // namespace Lumo
