/*
 * Asks the Java plug-in for the id and gives it a proxy whose onResult handler turns the Java
 * arguments into the callback's optional string and bool. A std::exception on the way takes the
 * other path, where the same callback runs before GetGAID returns.
 */
#include "NativeBridges/GAIDReader/GAIDHelper.h"

#include "Engine/Android/AndroidJavaClass.h"
#include "Engine/Android/JavaRuntime.h"
#include "Engine/Core/Debug.h"

#include <memory>

namespace GAIDReader
{

GAIDHelper::GAIDCallbackProxy::GAIDCallbackProxy(Callback callback)
    : AndroidJavaProxy("com.kelvo.gaid.helper.GAIDReader$ReaderCallback"), m_Callback(std::move(callback))
{
    Handle("onResult", {Engine::JavaKind::String, Engine::JavaKind::Bool},
           [this](const Engine::JavaArgs& args)
           {
               if (m_Callback)
               {
                   // A null string pointer becomes nullopt, so a missing id stays distinct from an
                   // empty one.
                   const std::string* gaid = args[0].AsString();
                   m_Callback(gaid ? std::optional<std::string>(*gaid) : std::nullopt, args[1].AsBool());
               }
               return Engine::JavaValue();
           });
}

void GAIDHelper::GetGAID(Callback callback)
{
    try
    {
        auto activity = Engine::AndroidJavaClass(Engine::JavaRuntime::PlayerClassName)
                            .GetStatic<Engine::AndroidJavaObject>(Engine::JavaRuntime::CurrentActivityField);
        Engine::AndroidJavaClass reader("com.kelvo.gaid.helper.GAIDReader");
        // The proxy gets a copy of the callback, not a moved one, because the catch block still
        // needs it when this call throws.
        reader.CallStatic("getGAID", activity, std::make_shared<GAIDCallbackProxy>(callback));
    }
    catch (const std::exception& e)
    {
        Engine::Debug::Log(std::string("调用 GAIDReader 出错: ") + e.what());
        if (callback)
            callback(std::nullopt, false);
    }
}

} // namespace GAIDReader
