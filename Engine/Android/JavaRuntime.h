#pragma once
// The registry of Java classes implemented in C++, looked up by their Java names ("com.tencent.mmkv.MMKV",
// "android.os.Build$VERSION"). On a phone these would be the real classes; here Sdk/Android registers desktop
// implementations and tests register recording fakes. A name that is not registered is a missing class.
// The runtime also holds the engine player class (PlayerClassName) whose static field "currentActivity" is the
// current activity, null until a host or test sets one ("no activity" mode).
// Thread-safe: classes are immutable once registered and handed out as shared pointers, so a call in flight
// keeps its class alive even if it is replaced meanwhile. World::Reset clears every class and the activity.
#include "Engine/Android/JavaClass.h"
#include "Engine/Android/JavaValue.h"

#include <memory>
#include <string>

namespace Engine
{

class JavaRuntime
{
public:
    static constexpr const char* PlayerClassName = "com.gameengine.player.EnginePlayer";
    static constexpr const char* CurrentActivityField = "currentActivity";

    // Registering a name again replaces the class.
    static void Register(JavaClass javaClass);
    static void Unregister(const std::string& name);
    static bool IsRegistered(const std::string& name);
    // Throws ClassNotFoundException when `name` is not registered.
    static std::shared_ptr<const JavaClass> Find(const std::string& name);

    static void SetCurrentActivity(JavaObjectPtr activity);
    static JavaObjectPtr currentActivity();

    static void Reset();
};

} // namespace Engine
