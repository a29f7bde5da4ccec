#pragma once
// Frame time. Player::Step(dt) advances it in phase 1: unscaledDeltaTime = dt, deltaTime =
// min(dt, maximumDeltaTime) * timeScale. Inside FixedUpdate, deltaTime and time report the fixed step values.
// Realtime comes from a steady clock unless a test installs a source (SetRealtimeSource) or makes realtime follow
// the frames (SetRealtimeFollowsFrames: each Step adds its dt). The wall clock Now() is the system UTC clock
// unless a test installs a source. World::Reset restores all of this. Main thread only.
#include <chrono>
#include <functional>

namespace Engine
{

class Time
{
public:
    using WallClock = std::chrono::system_clock;

    static float time();
    static float deltaTime();
    static float unscaledTime() { return s_UnscaledTime; }
    static float unscaledDeltaTime() { return s_UnscaledDeltaTime; }
    static float fixedTime() { return s_FixedTime; }
    static float fixedDeltaTime() { return s_FixedDeltaTime; }
    static void SetFixedDeltaTime(float value);
    static float maximumDeltaTime() { return s_MaximumDeltaTime; }
    static void SetMaximumDeltaTime(float value) { s_MaximumDeltaTime = value; }
    static float timeScale() { return s_TimeScale; }
    static void SetTimeScale(float value);
    static int frameCount() { return s_FrameCount; }
    static bool inFixedTimeStep() { return s_InFixedStep; }
    static double realtimeSinceStartupAsDouble();
    static float realtimeSinceStartup() { return static_cast<float>(realtimeSinceStartupAsDouble()); }

    static void SetRealtimeSource(std::function<double()> secondsSinceStartup);
    static void SetRealtimeFollowsFrames(bool follows);
    static WallClock::time_point Now();
    static void SetNowSource(std::function<WallClock::time_point()> source);

    // Player's phase 1 and 3.
    static void BeginFrame(float dt);
    // Runs `step` once per fixed step that is due, with the fixed clock visible to it.
    static void RunFixedSteps(const std::function<void()>& step);
    static void Reset();

private:
    static inline float s_Time = 0.0f;
    static inline float s_DeltaTime = 0.0f;
    static inline float s_UnscaledTime = 0.0f;
    static inline float s_UnscaledDeltaTime = 0.0f;
    static inline float s_FixedTime = 0.0f;
    static inline float s_FixedDeltaTime = 0.02f;
    static inline float s_MaximumDeltaTime = 0.3333333f;
    static inline float s_TimeScale = 1.0f;
    static inline int s_FrameCount = 0;
    static inline bool s_InFixedStep = false;
};

} // namespace Engine
