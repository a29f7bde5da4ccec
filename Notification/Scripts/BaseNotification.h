#pragma once
// One implementation of the local-notification plug-in's calls (Android's is the only one).
#include <string>

namespace Kelvo::Notification
{

class BaseNotification
{
public:
    virtual ~BaseNotification() = default;

    virtual void InitNotification(const std::string& installTime, int skipHour, bool enable,
                                  const std::string& language) = 0;
    virtual void StartNotification() = 0;
    virtual void UpdateEnable(bool enable) = 0;
    virtual void SetNotificationConfig(const std::string& config) = 0;
    virtual void SkipNotification(int id) = 0;
    virtual void UpdateLanguage(const std::string& language) = 0;
    virtual void CleanNotifications() = 0;
    virtual void LogAppLaunch() = 0;
};

} // namespace Kelvo::Notification
