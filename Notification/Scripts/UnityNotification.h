#pragma once
// The façade over the one notification implementation. S() creates it under a lock (double-checked), with its
// Android implementation; the first use belongs on the main thread, since it registers with World::Reset, which
// deletes the instance so that the next use reaches the plug-in afresh.
#include "Notification/Scripts/BaseNotification.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

namespace Kelvo::Notification
{

class UnityNotification
{
public:
    static UnityNotification* S();

    void InitNotification(const std::string& installTime, int skipHour, bool enable, const std::string& language);
    void StartNotification();
    void LogAppLaunch();
    void UpdateLanguage(const std::string& language);
    void UpdateEnable(bool enable);
    void SetNotificationConfig(const std::string& config);
    void SkipNotification(int id);
    void CleanNotifications();

private:
    std::unique_ptr<BaseNotification> _notification;

    static inline std::atomic<UnityNotification*> m_Instance{nullptr};
    static inline std::mutex m_Lock;
};

} // namespace Kelvo::Notification
