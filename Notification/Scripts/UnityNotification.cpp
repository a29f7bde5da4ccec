/*
 * Passes each call on to an AndroidNotification held by one lazily created object for the whole
 * process. Callers reach it through S(), and a forwarder does nothing when no implementation is
 * set. A reset deletes the object, so call S() afresh rather than keep its pointer.
 */
#include "Notification/Scripts/UnityNotification.h"

#include "Engine/Core/World.h"
#include "Notification/Scripts/AndroidNotification.h"

namespace Kelvo::Notification
{

UnityNotification* UnityNotification::S()
{
    // The acquire pairs with the release store below: a thread that sees the pointer also sees its
    // finished _notification.
    if (UnityNotification* instance = m_Instance.load(std::memory_order_acquire))
        return instance;
    std::lock_guard lock(m_Lock);
    // Tested again under the lock, as another thread may have created the object while this one
    // waited.
    if (!m_Instance.load(std::memory_order_relaxed))
    {
        auto* created = new UnityNotification();
        created->_notification = std::make_unique<AndroidNotification>();
        // Published only once _notification is set; otherwise another thread's call could silently
        // do nothing.
        m_Instance.store(created, std::memory_order_release);
        // The exchange clears the pointer as it takes it, so a repeated reset deletes only null.
        Engine::World::RegisterReset("Kelvo.UnityNotification",
                                     [] { delete m_Instance.exchange(nullptr, std::memory_order_acq_rel); });
    }
    return m_Instance.load(std::memory_order_relaxed);
}

void UnityNotification::InitNotification(const std::string& installTime, int skipHour, bool enable,
                                         const std::string& language)
{
    if (_notification)
        _notification->InitNotification(installTime, skipHour, enable, language);
}

void UnityNotification::StartNotification()
{
    if (_notification)
        _notification->StartNotification();
}

void UnityNotification::LogAppLaunch()
{
    if (_notification)
        _notification->LogAppLaunch();
}

void UnityNotification::UpdateLanguage(const std::string& language)
{
    if (_notification)
        _notification->UpdateLanguage(language);
}

void UnityNotification::UpdateEnable(bool enable)
{
    if (_notification)
        _notification->UpdateEnable(enable);
}

void UnityNotification::SetNotificationConfig(const std::string& config)
{
    if (_notification)
        _notification->SetNotificationConfig(config);
}

void UnityNotification::SkipNotification(int id)
{
    if (_notification)
        _notification->SkipNotification(id);
}

void UnityNotification::CleanNotifications()
{
    if (_notification)
        _notification->CleanNotifications();
}

} // namespace Kelvo::Notification
