/*
 * Tears down engine state in a fixed order and keeps the keyed callbacks that other modules add to
 * it. Objects go first, then callbacks, then the engine's own scenes, clocks, input and screen, so
 * OnDestroy and the callbacks run before those are reset.
 */
#include "Engine/Core/World.h"

#include "Engine/Core/Application.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Guard.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Player.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Screen.h"
#include "Engine/Core/Time.h"

#include <atomic>
#include <mutex>
#include <vector>

namespace Engine
{

namespace
{

struct Entry
{
    std::string key;
    std::function<void()> reset;
};

// Registration may come from any thread (a singleton's first use on a worker); the resets run on the main thread,
// outside the lock, because a reset may register again.
struct Registry
{
    std::mutex mutex;
    std::vector<Entry> entries;
};

Registry& TheRegistry()
{
    // Never deleted, so code running during static destruction still finds a valid mutex.
    static auto* registry = new Registry();
    return *registry;
}

// Atomic because isResetting reads it without the registry's lock.
std::atomic<bool> g_Resetting{false};

} // namespace

void World::Reset()
{
    g_Resetting = true;
    Object::ClearDestroyQueue();
    GameObject::DestroyAllImmediate();
    std::vector<Entry> entries;
    {
        Registry& registry = TheRegistry();
        std::lock_guard lock(registry.mutex);
        // Callbacks added, replaced or removed while the copy runs take effect at the next Reset.
        entries = registry.entries;
    }
    for (const Entry& entry : entries)
        if (entry.reset)
            InvokeGuarded(entry.reset);
    // Clears what the callbacks spawned or queued before SceneManager::Reset, which replaces the
    // active scene just when it has no roots.
    GameObject::DestroyAllImmediate();
    Object::ClearDestroyQueue();
    SceneManager::Reset();
    Time::Reset();
    Input::Reset();
    Screen::Reset();
    Application::Reset();
    Player::ClearHostEvents();
    Random::Reset();
    Debug::ClearLogListeners();
    g_Resetting = false;
}

void World::RegisterReset(const std::string& key, std::function<void()> reset)
{
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    for (Entry& entry : registry.entries)
        if (entry.key == key)
        {
            entry.reset = std::move(reset);
            return;
        }
    registry.entries.push_back({key, std::move(reset)});
}

void World::UnregisterReset(const std::string& key)
{
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    std::erase_if(registry.entries, [&key](const Entry& entry) { return entry.key == key; });
}

bool World::isResetting()
{
    return g_Resetting;
}

} // namespace Engine
