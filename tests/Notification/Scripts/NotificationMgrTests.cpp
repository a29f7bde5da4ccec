/*
 * Runs the notification manager through whole launches and checks what comes out on four sides:
 * analytics events, plug-in calls, the permission change event and saved values. Launch builds the
 * environment and starts the manager, then frames are advanced, since the question, its answer and
 * the plug-in's set-up are spread over time. Relaunch does the same as a new process that keeps
 * the permission. Expected lists are compared whole and in order, so an extra or repeated call
 * fails a test just as a missing one does.
 */
#include "Engine/Android/Permission.h"
#include "Engine/Core/Player.h"
#include "GameScripts/Data/Constants.h"
#include "GameScripts/Data/SaveData.h"
#include "GameScripts/Utilities/CPlayerPrefs.h"
#include "LumoFramework/Scripts/Framework/ResModule/ResMgr.h"
#include "Notification/Scripts/NotificationMgr.h"
#include "Sdk/Notification/DesktopNotifications.h"
#include "SdkAdapter/AnalyticsFixture.h"

using Kelvo::Notification::NotificationMgr;
using Sdk::DesktopNotifications;

namespace
{

// The complete start, in the order the plug-in must see it: set up first, then configured, then
// started, with the app launch logged last.
const std::vector<std::string> kPluginStart = {"initNotification", "setNotificationConfig", "startNotification",
                                               "logAppLaunch"};

} // namespace

class NotificationMgrTest : public AnalyticsTest
{
protected:
    // The order matters: the configuration file and the device must be in place before the
    // services start, and resources and analytics before the manager's Init, which relies on both.
    void Launch(int sdkInt, const std::string& config = R"({"notifications":[],"messages":[],"fullscreen":[]})")
    {
        ShipConfig({{"notification_config.json", config}});
        Sdk::AndroidDeviceConfig device = Device();
        device.sdkInt = sdkInt;
        Start(device);
        Lumo::ResMgr::S()->Init();
        InitManager(R"([{"enable": true, "platformName": "TDAnalytics", "appId": "t"}])");
        // Subscribed before Init, so that a change reported during the start is not missed.
        NotificationMgr::S()->OnNotificationPermissionChange += [this](bool allowed) { m_Changes.push_back(allowed); };
        NotificationMgr::S()->Init();
    }

    // A new process; the device keeps the permission the player gave.
    void Relaunch(int sdkInt)
    {
        // Read before ResetWorld and set again after it, because a real device keeps the
        // permission outside the app's process.
        const Engine::PermissionStatus permission = Engine::Permission::status(DesktopNotifications::kPermission);
        ResetWorld();
        m_Changes.clear();
        Engine::Permission::SetStatus(DesktopNotifications::kPermission, permission);
        Launch(sdkInt);
    }

    // The game's events (the product-analytics stand-in adds its own automatic ones).
    static std::vector<std::string> Events()
    {
        // Names come in the order they were recorded, which the tests rely on when they compare
        // whole sequences.
        std::vector<std::string> names;
        for (const std::string& name : Names("thinkingdata"))
            if (!name.starts_with("ta_"))
                names.push_back(name);
        return names;
    }

    // The plug-in calls other than the permission queries.
    static std::vector<std::string> PluginCalls()
    {
        std::vector<std::string> calls;
        for (const std::string& call : DesktopNotifications::calls())
            if (call != "checkHasNotificationPermission" && call != "shouldShowRequestPermissionRationale")
                calls.push_back(call);
        return calls;
    }

    // Values of the permission event in order of arrival; the current launch's alone, as Relaunch
    // empties the list.
    std::vector<bool> m_Changes;
};

TEST_F(NotificationMgrTest, AFreshInstallOnAndroid13AsksThenStartsThePlugin)
{
    Launch(34);
    // Five frames end before the delay is over and fifteen in total lie beyond it, so the question
    // has to fall into the second batch.
    Frames(5);
    EXPECT_EQ(Engine::Permission::pendingRequestCount(), 0); // 0.15 s not over yet
    Frames(10);
    EXPECT_EQ(Events(), (std::vector<std::string>{"Push_Pop_Show", "Push_Pop_Yes", "Push_Permission_Yes"}));
    EXPECT_EQ(PluginCalls(), kPluginStart);
    EXPECT_EQ(m_Changes, std::vector<bool>{true});
    EXPECT_TRUE(CPlayerPrefs::GetBool(Constants::KEY_CHECKED_NOTIFICATION_PERMISSION));
    EXPECT_TRUE(CPlayerPrefs::GetBool(Constants::KEY_USER_CHECKED_NOTIFICATION));
    EXPECT_EQ(CPlayerPrefs::GetInt("check_notification_times_start"), 1);
    EXPECT_EQ(SaveData::LastCallTime().size(), 19u);
    EXPECT_TRUE(SaveData::UserNotificationOpened());
    const auto recorded = Sdk::Analytics::AnalyticsRecorder::Events("thinkingdata");
    const auto show = std::find_if(recorded.begin(), recorded.end(),
                                   [](const auto& e) { return e.line()["name"] == "Push_Pop_Show"; })
                          ->line();
    EXPECT_EQ(show["params"][0]["name"], "from");
    EXPECT_EQ(show["params"][0]["value"], "start");
    // The number of times the question was asked from this place, equal to the saved
    // check_notification_times_start above.
    EXPECT_EQ(show["params"][1]["value"], 1);
}

TEST_F(NotificationMgrTest, ASecondLaunchStartsAtOnceAndKeepsThePlayersSwitch)
{
    Launch(34);
    Frames(15);
    // Turns off the player's own switch while the system permission stays granted; the relaunch
    // must not mix up the two.
    NotificationMgr::S()->CloseNotification();
    EXPECT_FALSE(SaveData::UserNotificationOpened());
    Relaunch(34);
    Frames(2);
    EXPECT_EQ(PluginCalls(), kPluginStart);
    // No Push_Pop events: the permission is already there, so nobody is asked and its state is
    // merely reported.
    EXPECT_EQ(Events(), std::vector<std::string>{"Push_Permission_Yes"});
    EXPECT_FALSE(SaveData::UserNotificationOpened());
}

TEST_F(NotificationMgrTest, TheSettingsSwitchOpensTheSettingsPageOnceRefusedTwice)
{
    // Set before Launch, as the first question is asked during the start without any further step
    // from the test.
    Engine::Permission::SetPlayerAnswer(DesktopNotifications::kPermission, Engine::PermissionAnswer::Deny);
    Launch(34);
    Frames(15);
    EXPECT_FALSE(SaveData::UserNotificationOpened());
    NotificationMgr::S()->OpenNotification(); // the rationale dialog, refused again
    Frames(20);
    DesktopNotifications::SetSettingsAnswer(true);
    NotificationMgr::S()->OpenNotification();
    Frames(20); // the page leaves the app and comes back
    // The first three events belong to the question at the start, the next two to the rationale
    // dialog, the last two to the settings page. Push_Permission_No appears once, for the launch,
    // and is not repeated for the second refusal.
    EXPECT_EQ(Events(), (std::vector<std::string>{"Push_Pop_Show", "Push_Pop_No", "Push_Permission_No", "Push_Pop_Show",
                                                  "Push_Pop_No", "Push_Setting_Page_Show", "Push_Setting_Page_Yes"}));
    // One entry per answer: refused at the start, refused in the rationale dialog, allowed on the
    // settings page.
    EXPECT_EQ(m_Changes, (std::vector<bool>{false, false, true}));
    // Two OpenNotification calls give 2; the question at the start is counted under its own key.
    EXPECT_EQ(CPlayerPrefs::GetInt("check_notification_times_setting"), 2);
    EXPECT_TRUE(SaveData::UserNotificationOpened());
    // Coming back is also an app launch for the plug-in; the set-up follows a frame later.
    EXPECT_EQ(PluginCalls(), (std::vector<std::string>{"openSettings", "logAppLaunch", "initNotification",
                                                       "setNotificationConfig", "startNotification", "logAppLaunch"}));
}

TEST_F(NotificationMgrTest, SwitchingOffAndOnInitialisesAgainButOnTwiceDoesNot)
{
    Launch(31);
    Frames(15);
    // Already allowed and running, so switching on again must add nothing to the four calls of the
    // start.
    NotificationMgr::S()->OpenNotification();
    Frames(20);
    EXPECT_EQ(PluginCalls(), kPluginStart);
    NotificationMgr::S()->CloseNotification();
    NotificationMgr::S()->UpdateLanguage();
    NotificationMgr::S()->OpenNotification();
    NotificationMgr::S()->OpenNotification();
    Frames(20);
    // Four calls from the start, three from switching off and changing the language, and four from
    // switching on again make 11. The second OpenNotification in a row finds the plug-in running
    // and adds none.
    std::vector<std::string> expected = kPluginStart;
    for (const char* call : {"updateEnable", "cleanNotifications", "updateLanguage"})
        expected.push_back(call);
    expected.insert(expected.end(), kPluginStart.begin(), kPluginStart.end());
    EXPECT_EQ(PluginCalls(), expected);
}

TEST_F(NotificationMgrTest, AnEmptyConfigurationLeavesThePluginUnstartedAndReportsIt)
{
    // Repeats the steps of Launch with an empty file and without the subscription, since the
    // permission event plays no part here.
    ShipConfig({{"notification_config.json", ""}});
    Sdk::AndroidDeviceConfig device = Device();
    device.sdkInt = 31;
    Start(device);
    Lumo::ResMgr::S()->Init();
    InitManager(R"([{"enable": true, "platformName": "TDAnalytics", "appId": "t"}])");
    NotificationMgr::S()->Init();
    Frames(15);
    // The set-up goes through before the configuration is found to be empty; everything after it
    // is held back, the app launch call included.
    EXPECT_EQ(PluginCalls(), std::vector<std::string>{"initNotification"});
    // The permission is still reported as given, so the error event is what tells this launch from
    // a good one in the analytics.
    EXPECT_EQ(Events(), (std::vector<std::string>{"Push_Permission_Yes", "notify_config_error"}));
}
