/*
 * Keeps one process-wide table of classes plus the current activity, both guarded by a single
 * mutex. Public functions enter through Ready, which sets up the player class on first use, and
 * then lock. The lock covers table access only: callers receive shared pointers and run Java-side
 * code after it is released. This matters because the mutex is not recursive and such code may
 * call back into the runtime.
 */
#include "Engine/Android/JavaRuntime.h"

#include "Engine/Android/AndroidJavaException.h"
#include "Engine/Android/JavaObject.h"
#include "Engine/Core/World.h"

#include <mutex>
#include <unordered_map>

namespace Engine
{

namespace
{

struct Registry
{
    std::mutex mutex;
    std::unordered_map<std::string, std::shared_ptr<const JavaClass>> classes;
    JavaObjectPtr activity;
};

Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}

std::shared_ptr<const JavaClass> MakePlayerClass()
{
    JavaClass player(JavaRuntime::PlayerClassName);
    // The getter asks for the activity on each read, so a handle to the player class sees later
    // changes. It locks the registry when it runs, so it must not be run with that mutex held;
    // building the class here does not run it.
    player.StaticField(JavaRuntime::CurrentActivityField, [] { return JavaValue(JavaRuntime::currentActivity()); });
    return std::make_shared<const JavaClass>(std::move(player));
}

// Installs the player class and the World reset once, on first use of the runtime.
Registry& Ready()
{
    static std::once_flag once;
    std::call_once(once,
                   []
                   {
                       {
                           // Uses TheRegistry because calling Ready again from inside its own
                           // call_once would deadlock.
                           Registry& registry = TheRegistry();
                           std::lock_guard lock(registry.mutex);
                           registry.classes[JavaRuntime::PlayerClassName] = MakePlayerClass();
                       }
                       World::RegisterReset("Engine.JavaRuntime", &JavaRuntime::Reset);
                   });
    return TheRegistry();
}

} // namespace

void JavaRuntime::Register(JavaClass javaClass)
{
    Registry& registry = Ready();
    // Allocated before locking to keep the locked part short. Handles that already hold a replaced
    // class continue to use the old one.
    auto shared = std::make_shared<const JavaClass>(std::move(javaClass));
    std::lock_guard lock(registry.mutex);
    registry.classes[shared->name()] = std::move(shared);
}

void JavaRuntime::Unregister(const std::string& name)
{
    Registry& registry = Ready();
    // Declared before the lock, so it is destroyed after the lock, locals being destroyed in
    // reverse order.
    std::shared_ptr<const JavaClass> removed; // released outside the lock: its captures may own heavy state
    std::lock_guard lock(registry.mutex);
    auto found = registry.classes.find(name);
    if (found == registry.classes.end())
        return;
    removed = std::move(found->second);
    registry.classes.erase(found);
}

bool JavaRuntime::IsRegistered(const std::string& name)
{
    Registry& registry = Ready();
    std::lock_guard lock(registry.mutex);
    return registry.classes.count(name) != 0;
}

std::shared_ptr<const JavaClass> JavaRuntime::Find(const std::string& name)
{
    Registry& registry = Ready();
    std::lock_guard lock(registry.mutex);
    auto found = registry.classes.find(name);
    if (found == registry.classes.end())
        throw AndroidJavaException::ClassNotFound(name);
    return found->second;
}

void JavaRuntime::SetCurrentActivity(JavaObjectPtr activity)
{
    Registry& registry = Ready();
    std::lock_guard lock(registry.mutex);
    registry.activity = std::move(activity);
}

JavaObjectPtr JavaRuntime::currentActivity()
{
    Registry& registry = Ready();
    std::lock_guard lock(registry.mutex);
    return registry.activity;
}

void JavaRuntime::Reset()
{
    Registry& registry = Ready();
    // The old classes and activity move into these locals and are destroyed when the function
    // returns, after the inner block has released the mutex. Their destructors can therefore use
    // the runtime without deadlocking.
    std::unordered_map<std::string, std::shared_ptr<const JavaClass>> removed;
    JavaObjectPtr activity;
    {
        std::lock_guard lock(registry.mutex);
        removed.swap(registry.classes);
        activity.swap(registry.activity);
        // Restored under the same lock as the swap, so other threads do not find the player class
        // missing in between.
        registry.classes[PlayerClassName] = MakePlayerClass();
    }
}

} // namespace Engine
