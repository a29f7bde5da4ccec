#pragma once
// The advertising id from the advertising-id plug-in. The answer comes later, through the callback proxy, on the
// plug-in's thread (callers that touch main-thread state must post it there). When the plug-in cannot be reached
// one line is logged and the callback gets (nullopt, false) at once.
#include "Engine/Android/AndroidJavaProxy.h"
#include "Engine/Events/Delegate.h"

#include <optional>
#include <string>

namespace GAIDReader
{

class GAIDHelper
{
public:
    using Callback = Engine::Action<std::optional<std::string>, bool>;

    class GAIDCallbackProxy : public Engine::AndroidJavaProxy
    {
    public:
        explicit GAIDCallbackProxy(Callback callback);

    private:
        Callback m_Callback;
    };

    static void GetGAID(Callback callback);
};

} // namespace GAIDReader
