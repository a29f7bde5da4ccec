#pragma once
// The proxy of the process-tools plug-in's lifecycle observer interface: each lifecycle method (its lifecycle-owner
// argument ignored) calls the matching Action when it is set. Calls arrive on the plug-in's thread and are
// forwarded there; set the Actions before handing the observer to the plug-in.
#include "Engine/Android/AndroidJavaProxy.h"
#include "Engine/Events/Delegate.h"

namespace Kelvo::Tools::Callbacks
{

class AppLifecycleObserver : public Engine::AndroidJavaProxy
{
public:
    AppLifecycleObserver();

    Engine::Action<> OnCreate;
    Engine::Action<> OnStart;
    Engine::Action<> OnResume;
    Engine::Action<> OnPause;
    Engine::Action<> OnStop;
    Engine::Action<> OnDestroy;
};

} // namespace Kelvo::Tools::Callbacks
