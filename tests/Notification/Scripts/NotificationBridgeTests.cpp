/*
 * Exercises the three layers between the game and the notification plug-in: the UnityNotification
 * facade, the permission queries and the helper that asks the player. DesktopNotifications plays
 * the device: it records calls, keeps a state file and holds the answers a test has set. The
 * helper either opens the system dialog, which answers in a later frame, or the settings page,
 * whose result is read when the app regains focus. Both ways end in its granted or denied event,
 * and the flag passed along says whether the settings page was used.
 */
#include "Engine/Android/Permission.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/Player.h"
#include "GameScripts/Data/Constants.h"
#include "GameScripts/GameServicesFixture.h"
#include "GameScripts/Utilities/CPlayerPrefs.h"
#include "Notification/Scripts/NotificationPermissionHelper.h"
#include "Notification/Scripts/NotificationUtilities.h"
#include "Notification/Scripts/UnityNotification.h"
#include "Sdk/Notification/DesktopNotifications.h"

#include <fstream>
#include <nlohmann/json.hpp>

using Kelvo::Notification::NotificationPermissionHelper;
using Kelvo::Notification::NotificationUtilities;
using Kelvo::Notification::UnityNotification;
using Sdk::DesktopNotifications;

class NotificationBridgeTest : public GameServicesTest
{
protected:
    // The API level decides how the player is asked. Android 13 is level 33, so 34 stands for the
    // versions with a runtime permission for notifications and 31 for those without.
    void Start(int sdkInt, bool activity = true)
    {
        Sdk::AndroidDeviceConfig device = Device();
        device.sdkInt = sdkInt;
        device.hasActivity = activity;
        StartStore(device);
    }

    // Records the helper's events as "register:0", "granted:1", ...
    std::shared_ptr<NotificationPermissionHelper> Helper()
    {
        auto helper = std::make_shared<NotificationPermissionHelper>();
        // Builds one handler per event name. The handlers write to the fixture's list through
        // this, so all three events land in a single list and their order can be checked too.
        auto record = [this](const char* what)
        { return [this, what](bool settings) { m_Events.push_back(std::string(what) + (settings ? ":1" : ":0")); }; };
        helper->OnRegisterPermission += record("register");
        helper->PermissionGranted += record("granted");
        helper->PermissionDenied += record("denied");
        return helper;
    }

    // Sets the runtime permission alone; the app's own notification switch is a separate setting.
    static void Grant()
    {
        Engine::Permission::SetStatus(DesktopNotifications::kPermission, Engine::PermissionStatus::Granted);
    }

    std::vector<std::string> m_Events;
};

TEST_F(NotificationBridgeTest, TheFacadeForwardsEveryCallWithTheActivityToThePlugin)
{
    Start(34);
    UnityNotification* notification = UnityNotification::S();
    notification->InitNotification("20240101080000", 2, true, "English");
    notification->SetNotificationConfig(R"({"notifications":[]})");
    notification->StartNotification();
    notification->UpdateEnable(false);
    notification->UpdateLanguage("German");
    notification->SkipNotification(3);
    notification->CleanNotifications();
    notification->LogAppLaunch();
    EXPECT_EQ(
        DesktopNotifications::calls(),
        (std::vector<std::string>{"initNotification", "setNotificationConfig", "startNotification", "updateEnable",
                                  "updateLanguage", "skipNotification", "cleanNotifications", "logAppLaunch"}));
    // The call list holds names without arguments, so the arguments are checked in the state file:
    // "German" must have replaced the "English" from the set-up, and enable must have gone from
    // true to false.
    std::ifstream in(DesktopNotifications::StatePath(m_DataDir.string()));
    const nlohmann::json state = nlohmann::json::parse(in);
    EXPECT_EQ(state["language"], "German");
    EXPECT_EQ(state["enable"], false);
}

TEST_F(NotificationBridgeTest, WithoutAnActivityCallsAreSkippedAndTriedAgainLater)
{
    Start(34, false);
    // Dropped and not queued: once an activity exists, the list below holds a single
    // startNotification, from the second call.
    UnityNotification::S()->StartNotification();
    EXPECT_TRUE(DesktopNotifications::calls().empty());
    Engine::Debug::Capture capture;
    // Unlike the facade's calls, a permission query without an activity logs an error; its answer
    // is then false.
    EXPECT_FALSE(NotificationUtilities::HasNotificationPermission());
    EXPECT_TRUE(capture.Contains(Engine::LogType::Error, "checkHasNotificationPermission"));

    Sdk::AndroidDeviceConfig device = Device();
    Sdk::RegisterAndroidClasses(device); // an activity appears
    UnityNotification::S()->StartNotification();
    EXPECT_EQ(DesktopNotifications::calls(), std::vector<std::string>{"startNotification"});
}

TEST_F(NotificationBridgeTest, Android13FirstQuestionOpensTheSystemDialog)
{
    Start(34);
    auto helper = Helper();
    helper->RegisterPermission(false);
    EXPECT_TRUE(CPlayerPrefs::GetBool(Constants::KEY_USER_CHECKED_NOTIFICATION));
    // The request is open but unanswered until the next frame, while the flag that the player was
    // asked is already saved.
    EXPECT_EQ(Engine::Permission::pendingRequestCount(), 1);
    Frame();
    EXPECT_EQ(m_Events, (std::vector<std::string>{"register:0", "granted:0"}));
    EXPECT_TRUE(NotificationUtilities::HasNotificationPermission());
    helper->RegisterPermission(false); // allowed now: no question
    EXPECT_EQ(m_Events.size(), 2u);
}

TEST_F(NotificationBridgeTest, RefusedTwiceTheSettingsPageIsOpenedAndReadOnceOnReturn)
{
    Start(34);
    // Set before the first question, because the simulated player answers with whatever is stored
    // when the dialog is handled.
    Engine::Permission::SetPlayerAnswer(DesktopNotifications::kPermission, Engine::PermissionAnswer::Deny);
    auto helper = Helper();
    helper->RegisterPermission(false);
    Frame();
    helper->RegisterPermission(false); // the rationale question
    Frame();
    // Both questions still went through the system dialog, hence the 0 in all four entries. After
    // the second refusal Android shows no further dialog, so the next question has to take the
    // settings page.
    EXPECT_EQ(m_Events, (std::vector<std::string>{"register:0", "denied:0", "register:0", "denied:0"}));
    m_Events.clear();

    DesktopNotifications::SetSettingsAnswer(false);
    helper->RegisterPermission(false);
    EXPECT_EQ(m_Events, std::vector<std::string>{"register:1"});
    // Losing focus reads nothing. The first return reads the answer and ends the waiting, so the
    // second return adds no event.
    helper->OnApplicationFocus(false);
    helper->OnApplicationFocus(true);
    helper->OnApplicationFocus(true); // read once
    EXPECT_EQ(m_Events, (std::vector<std::string>{"register:1", "denied:1"}));

    m_Events.clear();
    DesktopNotifications::SetSettingsAnswer(true);
    helper->RegisterPermission(false);
    // The wait starts anew with every settings question, so a return after this one is read again,
    // now with the changed answer.
    helper->OnApplicationFocus(true);
    EXPECT_EQ(m_Events, (std::vector<std::string>{"register:1", "granted:1"}));
}

TEST_F(NotificationBridgeTest, BelowAndroid13WithoutARationaleTheFirstQuestionOpensTheSettingsPage)
{
    Start(31);
    // Without a runtime permission the app switch decides, and no dialog can change it, so the
    // settings page is the way left to ask.
    DesktopNotifications::SetAppEnabled(false);
    auto helper = Helper();
    helper->RegisterPermission(false);
    EXPECT_EQ(m_Events, std::vector<std::string>{"register:1"});
    EXPECT_EQ(Engine::Permission::pendingRequestCount(), 0);
}

TEST_F(NotificationBridgeTest, AQuestionNoDialogCanShowIsAnsweredAsRefusedAtOnce)
{
    // The runtime permission is granted but the app's own switch is off.
    Start(34);
    Grant();
    DesktopNotifications::SetAppEnabled(false);
    auto helper = Helper();
    helper->RegisterPermission(false);
    // A dialog has nothing to ask when the permission is already granted. The helper still reports
    // an outcome, so that a caller waiting for one is not left hanging.
    EXPECT_EQ(m_Events, (std::vector<std::string>{"register:0", "denied:0"}));
    EXPECT_EQ(Engine::Permission::pendingRequestCount(), 0);
}
