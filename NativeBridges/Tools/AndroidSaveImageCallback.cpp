/*
 * Registers one handler that hands the plug-in's boolean to the stored action and returns an empty
 * Java value. The handler captures `this` and reads the action at call time.
 */
#include "NativeBridges/Tools/AndroidSaveImageCallback.h"

namespace NativePlugin::Scripts::Utilities
{

AndroidSaveImageCallback::AndroidSaveImageCallback(Engine::Action<bool> action)
    : AndroidJavaProxy("com.kelvo.unity.tools.share.ShareCallback"), callback(std::move(action))
{
    Handle("onSaveImageCallback", {Engine::JavaKind::Bool},
           [this](const Engine::JavaArgs& args)
           {
               if (callback)
                   callback(args[0].AsBool());
               return Engine::JavaValue();
           });
}

} // namespace NativePlugin::Scripts::Utilities
