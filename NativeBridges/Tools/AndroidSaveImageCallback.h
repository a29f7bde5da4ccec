#pragma once
// The proxy of the share plug-in's save-image callback: onSaveImageCallback(boolean) calls `callback` when set,
// on the thread the plug-in answers on.
#include "Engine/Android/AndroidJavaProxy.h"
#include "Engine/Events/Delegate.h"

namespace NativePlugin::Scripts::Utilities
{

class AndroidSaveImageCallback : public Engine::AndroidJavaProxy
{
public:
    explicit AndroidSaveImageCallback(Engine::Action<bool> callback);

    Engine::Action<bool> callback;
};

} // namespace NativePlugin::Scripts::Utilities
