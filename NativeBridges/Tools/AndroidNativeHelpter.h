#pragma once
// Static calls into the maker's tools plug-ins. Every call makes the class handle and takes the current activity
// afresh, through the framework's AndroidNativeHelper (the one place that reaches them); when either is missing
// the call is not made and the neutral result is returned (false, null, nothing), without a log line. A call that
// fails inside the plug-in gives the same neutral result and one warning line, so these wrappers never fail
// towards their callers.
#include "Engine/Events/Delegate.h"
#include "NativeBridges/Tools/Callbacks/AppLifecycleObserver.h"

#include <memory>
#include <optional>
#include <string>

namespace Kelvo::Tools
{

class AndroidNativeHelpter
{
public:
    static constexpr const char* DeviceTools = "com.kelvo.unity.tools.DeviceTools";
    static constexpr const char* NativeTools = "com.kelvo.unity.tools.NativeTools";
    static constexpr const char* UnityShareTools = "com.kelvo.unity.tools.UnityShareTools";
    static constexpr const char* ProcessTools = "com.kelvo.unity.tools.ProcessTools";

    static std::optional<std::string> getDeviceID();
    static std::optional<std::string> getGoogleAdvertisingID();
    static std::optional<std::string> readClipboard();
    static void saveToClipboard(const std::string& content);
    static bool ShareToApp(const std::string& packageName, const std::string& message);
    static bool ShareImageToApp(const std::string& packageName, const std::string& message, const std::string& path);
    static void ShareToEmail(const std::string& content);
    static void ShareToSMS(const std::string& content);
    static void SaveImage(const std::string& path);
    static void SaveImage(const std::string& path, Engine::Action<bool> callback);
    static void AddLifecycleObserver(std::shared_ptr<Callbacks::AppLifecycleObserver> observer);

private:
    template <class R, class... A>
    static R Call(const char* className, const char* method, R neutral, A&&... args);
};

} // namespace Kelvo::Tools
