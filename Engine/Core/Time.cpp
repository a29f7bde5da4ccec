/*
 * Advances the frame and fixed clocks, and answers realtime and wall clock queries from
 * replaceable sources. BeginFrame goes before RunFixedSteps, because the fixed clock catches up
 * with the scaled time it sets. While a fixed step runs, time() and deltaTime() switch to the
 * fixed values.
 */
#include "Engine/Core/Time.h"

#include <algorithm>

namespace Engine
{

namespace
{

using Steady = std::chrono::steady_clock;

struct Clocks
{
    Steady::time_point origin = Steady::now();
    std::function<double()> realtimeSource;
    bool realtimeFollowsFrames = false;
    double frameRealtime = 0.0;
    std::function<Time::WallClock::time_point()> nowSource;
};

Clocks& C()
{
    static Clocks clocks;
    return clocks;
}

} // namespace

float Time::time()
{
    return s_InFixedStep ? s_FixedTime : s_Time;
}

float Time::deltaTime()
{
    return s_InFixedStep ? s_FixedDeltaTime : s_DeltaTime;
}

void Time::SetFixedDeltaTime(float value)
{
    // The positive floor matters to RunFixedSteps: a zero step would never advance its loop.
    s_FixedDeltaTime = std::max(value, 0.0001f);
}

void Time::SetTimeScale(float value)
{
    s_TimeScale = std::max(value, 0.0f);
}

double Time::realtimeSinceStartupAsDouble()
{
    Clocks& c = C();
    if (c.realtimeSource)
        return c.realtimeSource();
    if (c.realtimeFollowsFrames)
        return c.frameRealtime;
    return std::chrono::duration<double>(Steady::now() - c.origin).count();
}

void Time::SetRealtimeSource(std::function<double()> secondsSinceStartup)
{
    C().realtimeSource = std::move(secondsSinceStartup);
}

void Time::SetRealtimeFollowsFrames(bool follows)
{
    Clocks& c = C();
    // Seeds from the steady clock at the switch, so realtime continues from there instead of
    // restarting at zero.
    if (follows && !c.realtimeFollowsFrames)
        c.frameRealtime = std::chrono::duration<double>(Steady::now() - c.origin).count();
    c.realtimeFollowsFrames = follows;
}

Time::WallClock::time_point Time::Now()
{
    return C().nowSource ? C().nowSource() : WallClock::now();
}

void Time::SetNowSource(std::function<WallClock::time_point()> source)
{
    C().nowSource = std::move(source);
}

void Time::BeginFrame(float dt)
{
    dt = std::max(dt, 0.0f);
    ++s_FrameCount;
    s_UnscaledDeltaTime = dt;
    s_UnscaledTime += dt;
    // Clamped before scaling: dt 1.0 at scale 2 gives about 0.667, while unscaled time still gains
    // 1.0.
    s_DeltaTime = std::min(dt, s_MaximumDeltaTime) * s_TimeScale;
    s_Time += s_DeltaTime;
    C().frameRealtime += dt;
}

void Time::RunFixedSteps(const std::function<void()>& step)
{
    // With a 0.02 step and s_Time at 0.05, steps run at 0.02 and 0.04; the remaining 0.01 carries
    // over to later frames.
    while (s_FixedTime + s_FixedDeltaTime <= s_Time)
    {
        s_FixedTime += s_FixedDeltaTime;
        s_InFixedStep = true;
        step();
        s_InFixedStep = false;
    }
}

void Time::Reset()
{
    s_Time = s_DeltaTime = s_UnscaledTime = s_UnscaledDeltaTime = s_FixedTime = 0.0f;
    s_FixedDeltaTime = 0.02f;
    s_MaximumDeltaTime = 0.3333333f;
    s_TimeScale = 1.0f;
    s_FrameCount = 0;
    s_InFixedStep = false;
    C() = Clocks();
}

} // namespace Engine
