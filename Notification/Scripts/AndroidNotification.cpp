/*
 * Keeps the plug-in's instance and the activity as members and sends every notification call
 * through CallPlugin, which adds the activity as first argument. The constructor makes the first
 * attempt to fetch both; CallPlugin tries again when one is missing, so an object built too early
 * can still start working later.
 */
#include "Notification/Scripts/AndroidNotification.h"

#include "Engine/Core/Debug.h"
#include "LumoFramework/Scripts/Tools/AndroidNativeHelper.h"

namespace Kelvo::Notification
{

AndroidNotification::AndroidNotification()
{
    InitUnityNotification();
}

void AndroidNotification::InitUnityNotification()
{
    m_Context = Lumo::AndroidNativeHelper::GetUnityContext();
    // Cleared first, so a missing class leaves a null instance rather than the old one.
    m_UnityNotification = Engine::AndroidJavaObject();
    std::optional<Engine::AndroidJavaClass> plugin = Lumo::AndroidNativeHelper::InitAndroidJavaClass(kPluginClass);
    if (!plugin)
        return;
    try
    {
        m_UnityNotification = plugin->CallStatic<Engine::AndroidJavaObject>("getInstance");
    }
    catch (const std::exception&)
    {
        // No log line here; the null instance makes the next CallPlugin fetch again.
        m_UnityNotification = Engine::AndroidJavaObject();
    }
}

template <class... A>
void AndroidNotification::CallPlugin(const char* method, A&&... args)
{
    // At most one new fetch per call; it renews both members even if only one was missing.
    if (!m_UnityNotification || !m_Context)
        InitUnityNotification();
    if (!m_UnityNotification || !m_Context)
        return;
    try
    {
        m_UnityNotification.Call(method, m_Context, std::forward<A>(args)...);
    }
    catch (const std::exception& e)
    {
        Engine::Debug::LogWarning(std::string("[AndroidNotification] ") + method + " failed: " + e.what());
    }
}

void AndroidNotification::InitNotification(const std::string& installTime, int skipHour, bool enable,
                                           const std::string& language)
{
    CallPlugin("initNotification", installTime, skipHour, enable, language);
}

void AndroidNotification::StartNotification()
{
    CallPlugin("startNotification");
}

void AndroidNotification::UpdateEnable(bool enable)
{
    CallPlugin("updateEnable", enable);
}

void AndroidNotification::SetNotificationConfig(const std::string& config)
{
    CallPlugin("setNotificationConfig", config);
}

void AndroidNotification::SkipNotification(int id)
{
    CallPlugin("skipNotification", id);
}

void AndroidNotification::UpdateLanguage(const std::string& language)
{
    CallPlugin("updateLanguage", language);
}

void AndroidNotification::CleanNotifications()
{
    CallPlugin("cleanNotifications");
}

void AndroidNotification::LogAppLaunch()
{
    CallPlugin("logAppLaunch");
}

} // namespace Kelvo::Notification
