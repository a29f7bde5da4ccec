#pragma once
// When local notifications are set up: at start-up after the permission question, when the player turns the
// settings switch on or off, and when the language changes. Counts and reports each permission question and its
// answer, starts the plug-in after a yes and tells the settings screen (OnNotificationPermissionChange).
//
// Decisions:
// - The player's switch ("user_notification_opened") is written from the permission only at the first launch;
//   later launches keep the player's choice.
// - The plug-in is initialised once per run (again only after CloseNotification): the flag is tested before and
//   after the set-up's wait, so two requests in one frame initialise it once.
// - The toast of a pre-permission pop-up's answer is not shown: nothing opens such a pop-up (origin "pop").
// Main thread only.
#include "Engine/Events/Event.h"
#include "Engine/Routines/Routine.h"
#include "LumoFramework/Scripts/Framework/SingletonModule/TMonoSingleton.h"

#include <memory>
#include <string>

namespace Kelvo::Notification
{

class NotificationPermissionHelper;

class NotificationMgr : public Lumo::TMonoSingleton<NotificationMgr>
{
public:
    static constexpr int FromStartGame = 0;
    static constexpr int FromSettings = 1;
    static constexpr int FromPop = 2;
    static constexpr int kSkipHour = 2;
    static constexpr const char* kConfigAsset = "notification_config";

    Engine::Event<bool> OnNotificationPermissionChange;

    void Init();
    void OpenNotification();
    void CloseNotification();
    void UpdateLanguage();

    void OnApplicationFocus(bool hasFocus) override;

private:
    Engine::Routine FirstLaunch();
    Engine::Routine OpenAfterDelay();
    void InitNotification(float delay);
    Engine::Routine InitNotificationRoutine(float delay);
    void OnRegisterPermission(bool settings);
    void PermissionGranted(bool settings);
    void PermissionDenied(bool settings);
    void Answer(bool allowed, bool settings);
    void LogPermissionEvent();
    std::string FromName() const;
    std::string TimesKey() const;

    int _from = FromStartGame;
    int _popFrom = 0;
    bool _initialized = false;
    std::shared_ptr<NotificationPermissionHelper> _helper;
};

} // namespace Kelvo::Notification
