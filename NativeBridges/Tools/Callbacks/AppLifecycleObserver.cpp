/*
 * Builds all six lifecycle handlers from one table that pairs a Java method name with the Action
 * member it runs.
 */
#include "NativeBridges/Tools/Callbacks/AppLifecycleObserver.h"

namespace Kelvo::Tools::Callbacks
{

AppLifecycleObserver::AppLifecycleObserver() : AndroidJavaProxy("com.kelvo.unity.tools.callbacks.AppLifecycleObserver")
{
    const std::pair<const char*, Engine::Action<> AppLifecycleObserver::*> methods[] = {
        {"onCreate", &AppLifecycleObserver::OnCreate}, {"onStart", &AppLifecycleObserver::OnStart},
        {"onResume", &AppLifecycleObserver::OnResume}, {"onPause", &AppLifecycleObserver::OnPause},
        {"onStop", &AppLifecycleObserver::OnStop},     {"onDestroy", &AppLifecycleObserver::OnDestroy},
    };
    for (const auto& [name, action] : methods)
    {
        // The lambda keeps a member pointer, not a copy of the Action, so it sees whatever is set
        // when the call arrives. For onPause it tests and runs this object's OnPause.
        Handle(name, {Engine::JavaKind::Object},
               [this, action](const Engine::JavaArgs&)
               {
                   if (this->*action)
                       (this->*action)();
                   return Engine::JavaValue();
               });
    }
}

} // namespace Kelvo::Tools::Callbacks
