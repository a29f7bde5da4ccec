#pragma once
// The notification plug-in's instance ("com.kelvo.notification.UnityNotification".getInstance()) reached through
// the Java bridge. Each call passes the current activity first. When the plug-in object or the activity is
// missing, both are fetched again; when either is still missing the call is skipped silently.
//
// Decisions:
// - A call that fails inside the bridge (a missing method, a plug-in error) logs one warning line and is dropped,
//   so a plug-in fault never stops the caller.
#include "Engine/Android/AndroidJavaObject.h"
#include "Notification/Scripts/BaseNotification.h"

namespace Kelvo::Notification
{

class AndroidNotification final : public BaseNotification
{
public:
    static constexpr const char* kPluginClass = "com.kelvo.notification.UnityNotification";

    AndroidNotification();

    void InitNotification(const std::string& installTime, int skipHour, bool enable,
                          const std::string& language) override;
    void StartNotification() override;
    void UpdateEnable(bool enable) override;
    void SetNotificationConfig(const std::string& config) override;
    void SkipNotification(int id) override;
    void UpdateLanguage(const std::string& language) override;
    void CleanNotifications() override;
    void LogAppLaunch() override;

private:
    void InitUnityNotification();
    template <class... A>
    void CallPlugin(const char* method, A&&... args);

    Engine::AndroidJavaObject m_UnityNotification;
    Engine::AndroidJavaObject m_Context;
};

} // namespace Kelvo::Notification
