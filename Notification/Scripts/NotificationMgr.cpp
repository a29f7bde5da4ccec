/*
 * Runs the notification permission flow and starts the plug-in. Init binds the helper's events and
 * starts FirstLaunch. On the first check and in OpenNotification, a held permission leads straight
 * to InitNotification, while a missing one goes to the helper, whose answer returns through
 * PermissionGranted or PermissionDenied into Answer. `_initialized` keeps the start sequence from
 * running again until CloseNotification clears it, and `_from` decides which counter and event
 * values a request uses.
 */
#include "Notification/Scripts/NotificationMgr.h"

#include "Engine/Core/Time.h"
#include "Engine/Resources/TextAsset.h"
#include "Engine/Routines/Coroutine.h"
#include "GameScripts/Data/Constants.h"
#include "GameScripts/Data/FirebaseEvent.h"
#include "GameScripts/Data/SaveData.h"
#include "GameScripts/Helper/EventHelper.h"
#include "GameScripts/Utilities/CPlayerPrefs.h"
#include "GameScripts/Utilities/TimeUtilities.h"
#include "LumoFramework/Scripts/Framework/DebugModule/Log.h"
#include "LumoFramework/Scripts/Framework/I18NModule/I18NMgr.h"
#include "LumoFramework/Scripts/Framework/ResModule/ResLoader.h"
#include "Notification/Scripts/NotificationPermissionHelper.h"
#include "Notification/Scripts/NotificationUtilities.h"
#include "Notification/Scripts/UnityNotification.h"

#include <ctime>

namespace Kelvo::Notification
{

namespace
{

std::string LanguageName()
{
    return Lumo::EnumName(Lumo::I18NMgr::S()->language());
}

// Local now in the sortable form "yyyy-MM-ddTHH:mm:ss".
std::string SortableNow()
{
    const std::time_t seconds = Engine::Time::WallClock::to_time_t(Engine::Time::Now());
    std::tm local{};
    localtime_r(&seconds, &local);
    // With a four-digit year the text takes 19 characters plus the terminator, so 32 is enough.
    char text[32];
    std::strftime(text, sizeof(text), "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

} // namespace

void NotificationMgr::Init()
{
    _from = FromStartGame;
    _helper = std::make_shared<NotificationPermissionHelper>();
    // Bound before FirstLaunch starts, because that routine can already ask for permission.
    _helper->OnRegisterPermission += Engine::Action<bool>::Bind(this, &NotificationMgr::OnRegisterPermission);
    _helper->PermissionGranted += Engine::Action<bool>::Bind(this, &NotificationMgr::PermissionGranted);
    _helper->PermissionDenied += Engine::Action<bool>::Bind(this, &NotificationMgr::PermissionDenied);
    // Until the first check the saved switch copies the system permission; afterwards it is left
    // alone here, so a player's choice to close notifications is not overwritten at the next
    // start.
    if (!CPlayerPrefs::GetBool(Constants::KEY_CHECKED_NOTIFICATION_PERMISSION, false))
        SaveData::SetUserNotificationOpened(NotificationUtilities::HasNotificationPermission());
    StartCoroutine(FirstLaunch());
}

Engine::Routine NotificationMgr::FirstLaunch()
{
    if (CPlayerPrefs::GetBool(Constants::KEY_CHECKED_NOTIFICATION_PERMISSION, false))
    {
        // Later runs start the plug-in without asking; the saved switch is handed over as its
        // enable flag.
        InitNotification(0);
        LogPermissionEvent();
        co_return;
    }
    // Set before the wait and the answer, so a request left unanswered still counts as checked.
    CPlayerPrefs::SetBool(Constants::KEY_CHECKED_NOTIFICATION_PERMISSION, true);
    co_yield Engine::WaitForSeconds{0.15f};
    if (NotificationUtilities::HasNotificationPermission())
    {
        SaveData::SetUserNotificationOpened(true);
        InitNotification(0);
        LogPermissionEvent();
    }
    else
        _helper->RegisterPermission(false);
}

void NotificationMgr::OpenNotification()
{
    _from = FromSettings;
    StartCoroutine(OpenAfterDelay());
}

Engine::Routine NotificationMgr::OpenAfterDelay()
{
    co_yield Engine::WaitForSeconds{0.25f};
    if (NotificationUtilities::HasNotificationPermission())
    {
        // Saved before InitNotification, whose routine reads the switch for the enable flag.
        SaveData::SetUserNotificationOpened(true);
        InitNotification(0);
    }
    else
        _helper->RegisterPermission(false);
}

void NotificationMgr::CloseNotification()
{
    // Cleared so that a later OpenNotification can run the start sequence again.
    _initialized = false;
    SaveData::SetUserNotificationOpened(false);
    UnityNotification::S()->UpdateEnable(false);
    UnityNotification::S()->CleanNotifications();
}

void NotificationMgr::UpdateLanguage()
{
    UnityNotification::S()->UpdateLanguage(LanguageName());
}

void NotificationMgr::OnApplicationFocus(bool hasFocus)
{
    // The test covers a focus change that comes before Init has made the helper.
    if (_helper)
        _helper->OnApplicationFocus(hasFocus);
    if (hasFocus)
        UnityNotification::S()->LogAppLaunch();
}

void NotificationMgr::InitNotification(float delay)
{
    if (_initialized)
        return;
    StartCoroutine(InitNotificationRoutine(delay));
}

Engine::Routine NotificationMgr::InitNotificationRoutine(float delay)
{
    co_yield Engine::WaitForSeconds{delay};
    // Tested again after the wait: two calls can both pass InitNotification's test while neither
    // routine has resumed, and only the first to get here goes on.
    if (_initialized)
        co_return;
    // Set before loading, so a missing or empty configuration is not tried again until
    // CloseNotification clears the flag.
    _initialized = true;
    UnityNotification* notification = UnityNotification::S();
    notification->InitNotification(GameScripts::Core::Utilities::TimeUtilities::GetInstallTime(), kSkipHour,
                                   SaveData::UserNotificationOpened(), LanguageName());
    std::shared_ptr<Lumo::ResLoader> loader = Lumo::ResLoader::Allocate("NotificationMgr");
    auto* asset = dynamic_cast<Engine::TextAsset*>(loader->LoadSync(kConfigAsset));
    // Copied before the loader is recycled; after that `asset` is only compared with null.
    const std::string text = asset ? std::string(asset->text()) : std::string();
    loader->Recycle2Cache();
    if (!asset)
    {
        Lumo::Log::e(std::string("[NotificationMgr] no configuration ") + kConfigAsset);
        co_return;
    }
    if (text.empty())
    {
        EventHelper::LogEvent("notify_config_error");
        co_return;
    }
    notification->SetNotificationConfig(text);
    notification->StartNotification();
    notification->LogAppLaunch();
}

std::string NotificationMgr::FromName() const
{
    switch (_from)
    {
    case FromSettings:
        return "setting";
    case FromPop:
        return "pop";
    default:
        return "start";
    }
}

std::string NotificationMgr::TimesKey() const
{
    // Each origin has its own counter, with a key ending in _start, _setting or _pop.
    return std::string(Constants::KEY_CHECK_NOTIFICATION_TIMES) + "_" + FromName();
}

void NotificationMgr::LogPermissionEvent()
{
    EventHelper::LogEvent(NotificationUtilities::HasNotificationPermission() ? FirebaseEvent::Push_Permission_Yes
                                                                             : FirebaseEvent::Push_Permission_No);
}

void NotificationMgr::OnRegisterPermission(bool settings)
{
    const int times = CPlayerPrefs::GetInt(TimesKey(), 0) + 1;
    CPlayerPrefs::SetInt(TimesKey(), times);
    // Requests from the settings leave the last call time as it was.
    if (_from != FromSettings)
        SaveData::SetLastCallTime(SortableNow());
    EventHelper::LogEvent(settings ? FirebaseEvent::Push_Setting_Page_Show : FirebaseEvent::Push_Pop_Show,
                          MakeEventArgs({{"from", FromName()}, {"times", times}}));
}

void NotificationMgr::PermissionGranted(bool settings)
{
    SaveData::SetUserNotificationOpened(true);
    // The switch is saved either way, but the plug-in starts from here only if the system confirms
    // the permission.
    if (NotificationUtilities::HasNotificationPermission())
        InitNotification(0);
    Answer(true, settings);
}

void NotificationMgr::PermissionDenied(bool settings)
{
    SaveData::SetUserNotificationOpened(false);
    Answer(false, settings);
}

void NotificationMgr::Answer(bool allowed, bool settings)
{
    const char* event = settings
                            ? (allowed ? FirebaseEvent::Push_Setting_Page_Yes : FirebaseEvent::Push_Setting_Page_No)
                            : (allowed ? FirebaseEvent::Push_Pop_Yes : FirebaseEvent::Push_Pop_No);
    // Reads the counter without raising it, so the answer carries the number of its request: a
    // second request logs 2 when shown and 2 when answered.
    EventHelper::LogEvent(event, MakeEventArgs({{"from", FromName()}, {"times", CPlayerPrefs::GetInt(TimesKey(), 0)}}));
    OnNotificationPermissionChange.Invoke(allowed);
    // FirstLaunch logs this event itself when it makes no request; after a request it is logged
    // here.
    if (_from == FromStartGame)
        LogPermissionEvent();
}

} // namespace Kelvo::Notification
