#pragma once
// The engine's whole mutable state, resettable between tests.
// Reset(): cancels pending destructions and scene loads, destroys every game object immediately (OnDisable and
// OnDestroy run), runs every registered reset in registration order (guarded), destroys whatever those created,
// then resets scenes, time, input, screen, application state, host events, the engine generator and the log's
// listeners.
// Every singleton or static cache of every module registers here, once, under a key; registering a key again
// replaces its callback in place. Player phase handlers are engine wiring and survive Reset.
// RegisterReset, UnregisterReset and isResetting may be called from any thread; Reset runs on the main thread.
#include <functional>
#include <string>

namespace Engine
{

class World
{
public:
    static void Reset();
    static void RegisterReset(const std::string& key, std::function<void()> reset);
    static void UnregisterReset(const std::string& key);
    static bool isResetting();
};

} // namespace Engine
