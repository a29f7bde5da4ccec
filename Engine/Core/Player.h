#pragma once
// The frame loop. Step(dt) runs one frame in this fixed order:
//   1 time; 2 host events (pause, focus, quit callbacks) then input; 3 FixedUpdate as due; 4 Start;
//   5 EarlyUpdate handlers (event system) then Update; 6 Routines; 7 Tasks (awaiters, then main-thread posts);
//   8 Tweens (scaled, then unscaled); 9 LateUpdate; 10 UI; 11 EndOfFrame handlers, deferred destruction,
//   pending scene load.
// Modules outside Engine/Core plug into their phase with AddPhaseHandler; handlers of one phase run in
// installation order and survive World::Reset. Every callback into game code runs in InvokeGuarded.
// Host events are queued from any point of the main thread and delivered in phase 2 of the next frame.
// Pause(true) and quit also save dirty PlayerPrefs, as a phone does when the app leaves the foreground.
#include <functional>

namespace Engine
{

enum class FramePhase
{
    EarlyUpdate,
    Routines,
    Tasks,
    Tweens,
    UI,
    EndOfFrame,
};

class Player
{
public:
    static void Step(float dt);
    static bool isStepping();

    static int AddPhaseHandler(FramePhase phase, std::function<void()> handler);
    static void RemovePhaseHandler(int id);

    static void PostPause(bool paused);
    static void PostFocus(bool focused);
    static void PostQuit();
    static void ClearHostEvents();
};

} // namespace Engine
