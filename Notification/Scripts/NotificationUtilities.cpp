/*
 * Forwards each call to a static Java method of the plug-in class through one template,
 * CallStatic, which puts the activity first among the arguments and turns a failure into a neutral
 * value. Callers therefore cannot tell a failed call from a real false or empty answer. The class
 * and the activity are asked for on each call and not kept here.
 */
#include "Notification/Scripts/NotificationUtilities.h"

#include "Engine/Core/Debug.h"
#include "LumoFramework/Scripts/Tools/AndroidNativeHelper.h"
#include "Notification/Scripts/AndroidNotification.h"

namespace Kelvo::Notification
{

namespace
{

// The result of a method without one.
struct None
{
};

// R selects the result type asked of Java. None stands for void, because a void neutral value
// could be neither passed nor returned.
template <class R, class... A>
R CallStatic(const char* method, R neutral, A&&... args)
{
    try
    {
        std::optional<Engine::AndroidJavaClass> plugin =
            Lumo::AndroidNativeHelper::InitAndroidJavaClass(AndroidNotification::kPluginClass);
        Engine::AndroidJavaObject context = Lumo::AndroidNativeHelper::GetUnityContext();
        // Thrown so that a missing class or activity takes the same log line and return path as a
        // failing call.
        if (!plugin || !context)
            throw std::runtime_error("the notification plug-in or the activity is missing");
        if constexpr (std::is_same_v<R, None>)
            plugin->CallStatic(method, context, std::forward<A>(args)...);
        else
            return plugin->template CallStatic<R>(method, context, std::forward<A>(args)...);
    }
    catch (const std::exception& e)
    {
        Engine::Debug::LogError(std::string("[NotificationUtilities] ") + method + " failed: " + e.what());
    }
    // Reached after a failure, and also after a None call that succeeded.
    return neutral;
}

} // namespace

bool NotificationUtilities::HasNotificationPermission()
{
    // A failure reads as not allowed, so RegisterPermission goes on to ask instead of stopping.
    return CallStatic<bool>("checkHasNotificationPermission", false);
}

bool NotificationUtilities::ShouldShowRequestPermissionRationale()
{
    return CallStatic<bool>("shouldShowRequestPermissionRationale", false);
}

void NotificationUtilities::OpenSettings(bool needGuide)
{
    CallStatic("openSettings", None{}, needGuide);
}

std::string NotificationUtilities::GetFirebaseMessageToken()
{
    return CallStatic<std::string>("getFirebaseMessageToken", std::string());
}

bool NotificationUtilities::IsPermissionPermanentlyDenied(const std::string& permission)
{
    return CallStatic<bool>("isPermissionPermanentlyDenied", false, permission);
}

bool NotificationUtilities::HasOverlayPermission()
{
    return CallStatic<bool>("hasOverlayPermission", false);
}

void NotificationUtilities::OpenOverlayPermissionSettings(bool needGuide)
{
    CallStatic("openOverlayPermissionSettings", None{}, needGuide);
}

void NotificationUtilities::UpdateHasPopup(bool hasPopup)
{
    CallStatic("updateHasPopup", None{}, hasPopup);
}

} // namespace Kelvo::Notification
