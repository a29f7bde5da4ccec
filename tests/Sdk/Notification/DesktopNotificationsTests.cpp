/*
 * Drives the desktop notification plugin as a game would, through Java class and method calls, and
 * reads the outcome from its state file, the log and its list of calls. Time comes from a member
 * installed as the engine's clock: a test assigns a new moment and calls CheckDue to see what fell
 * due since the last look. Scheduling tests therefore register the classes, start the plugin, look
 * once at 09:00 and only then move the clock.
 */
#include "Engine/Android/AndroidJavaClass.h"
#include "Engine/Android/JavaRuntime.h"
#include "Engine/Android/Permission.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/Player.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/World.h"
#include "Sdk/Android/AndroidClasses.h"
#include "Sdk/Notification/DesktopNotifications.h"
#include "support/TestDir.h"

#include <ctime>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using Engine::AndroidJavaClass;
using Engine::AndroidJavaObject;
using Sdk::DesktopNotifications;
using Clock = Engine::Time::WallClock;

namespace
{

// Today's local hh:mm as a wall-clock moment.
Clock::time_point LocalToday(int hour, int minute)
{
    const std::time_t now = Clock::to_time_t(Clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = 0;
    // Makes mktime work out whether daylight saving applies at the new hour, instead of keeping
    // the flag that belongs to the current time.
    local.tm_isdst = -1;
    return Clock::from_time_t(std::mktime(&local));
}

// Notification 1 repeats daily at 09:30 and notification 2 comes once at 09:40, both after the
// 09:00 start of the clock. Only the first has a message, in two languages.
const char* kConfig = R"({"notifications":[{"id":1,"hour":9,"minute":30,"loop":true},
                                          {"id":2,"hour":9,"minute":40,"loop":false}],
  "messages":[{"notification":1,"id":1,"contents":[{"language":"English","title":"Tiles","message":"Come back"},
                                                  {"language":"German","title":"Steine","message":"Komm zurück"}]}],
  "fullscreen":[]})";

} // namespace

class DesktopNotificationsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Engine::Application::SetPersistentDataPath(m_DataDir.string());
        Engine::World::Reset();
        // Reads the member at each call, so assigning `m_Now` is enough to move the clock.
        Engine::Time::SetNowSource([this] { return m_Now; });
    }

    void TearDown() override { Engine::World::Reset(); }

    // The SDK level chooses the permission rule: 34 is past Android 13, which is level 33, and 31
    // is before it.
    void Register(int sdkInt)
    {
        Sdk::AndroidDeviceConfig device;
        device.dataDir = m_DataDir.string();
        device.sdkInt = sdkInt;
        Sdk::RegisterAndroidClasses(device);
    }

    static AndroidJavaClass Plugin() { return AndroidJavaClass(DesktopNotifications::kClassName); }
    static AndroidJavaObject Context() { return AndroidJavaObject(Engine::JavaRuntime::currentActivity()); }
    static AndroidJavaObject Instance() { return Plugin().CallStatic<AndroidJavaObject>("getInstance"); }
    static bool Allowed() { return Plugin().CallStatic<bool>("checkHasNotificationPermission", Context()); }

    // Reads the file again at each call, so the checks see what was really saved. A missing or
    // broken file makes the parse throw and fails the test.
    nlohmann::json State() const
    {
        std::ifstream in(DesktopNotifications::StatePath(m_DataDir.string()));
        return nlohmann::json::parse(in);
    }

    // Follows the order init, config, start, which the call list is later compared with. The 2 is
    // the value that is saved as `skipHour`.
    void Start(const std::string& language)
    {
        AndroidJavaObject instance = Instance();
        instance.Call("initNotification", Context(), std::string("20240101080000"), 2, true, language);
        instance.Call("setNotificationConfig", Context(), std::string(kConfig));
        instance.Call("startNotification", Context());
    }

    TestSupport::TestDir m_DataDir{"sdk-notify"};
    Clock::time_point m_Now = LocalToday(9, 0);
};

TEST_F(DesktopNotificationsTest, ThePermissionFollowsTheAppSwitchAndFromAndroid13TheRuntimePermission)
{
    Register(34);
    EXPECT_FALSE(Allowed());
    Engine::Permission::SetStatus(DesktopNotifications::kPermission, Engine::PermissionStatus::Granted);
    EXPECT_TRUE(Allowed());
    // Even with the runtime permission granted, the app switch on its own is enough to forbid
    // notifications.
    DesktopNotifications::SetAppEnabled(false);
    EXPECT_FALSE(Allowed());

    // Below Android 13 only the app switch counts; it was saved off.
    Engine::World::Reset();
    Register(31);
    EXPECT_FALSE(Allowed());
    DesktopNotifications::SetAppEnabled(true);
    EXPECT_TRUE(Allowed());
}

TEST_F(DesktopNotificationsTest, CallsAreSavedInTheStateFileAndSurviveARestart)
{
    Register(34);
    Start("English");
    Instance().Call("updateLanguage", Context(), std::string("French"));
    Instance().Call("logAppLaunch", Context());
    nlohmann::json state = State();
    EXPECT_EQ(state["installTime"], "20240101080000");
    EXPECT_EQ(state["skipHour"], 2);
    EXPECT_EQ(state["language"], "French");
    EXPECT_EQ(state["config"]["notifications"].size(), 2u);
    EXPECT_EQ(state["launches"], 1);
    // The static getInstance calls that come before each of these are not recorded; only the calls
    // on the instance are, in order.
    EXPECT_EQ(DesktopNotifications::calls(),
              (std::vector<std::string>{"initNotification", "setNotificationConfig", "startNotification",
                                        "updateLanguage", "logAppLaunch"}));
    // Stops the schedule but keeps the rest: after the reset and a new registration `started` is
    // false while the language is still French.
    Instance().Call("cleanNotifications", Context());
    Engine::World::Reset();
    Register(34);
    EXPECT_FALSE(State()["started"]);
    EXPECT_EQ(State()["language"], "French");
}

TEST_F(DesktopNotificationsTest, NotificationsFallingDueWhileTheGameRunsAreLoggedInTheirLanguage)
{
    Register(31);
    Start("German");
    Engine::Debug::Capture capture;
    DesktopNotifications::CheckDue(); // 09:00, the first look
    // The look covers 09:00 to 09:35, so 09:30 falls due and 09:40 does not yet.
    m_Now = LocalToday(9, 35);
    DesktopNotifications::CheckDue();
    EXPECT_TRUE(capture.Contains("[UnityNotification] show id=1"));
    EXPECT_TRUE(capture.Contains("Steine - Komm zurück"));
    m_Now = LocalToday(9, 45);
    DesktopNotifications::CheckDue();
    // The step from 09:35 to 09:45 adds notification 2, making two shown. Only that one is listed
    // as done, since the daily one has to stay active.
    EXPECT_EQ(State()["shown"].size(), 2u);
    EXPECT_EQ(State()["done"], nlohmann::json::array({2}));
    // The next day the daily one comes again, the single one does not.
    m_Now = LocalToday(9, 45) + std::chrono::hours(24);
    // Both times have passed again, but notification 2 is done, so only the daily one is added: 2
    // + 1 = 3.
    DesktopNotifications::CheckDue();
    EXPECT_EQ(State()["shown"].size(), 3u);
}

// Tests the two barriers one after the other under a single capture: first the permission is
// missing while both times pass, then it is granted but the plugin is disabled for the next day.
TEST_F(DesktopNotificationsTest, NothingFallsDueWhenDisabledOrNotAllowed)
{
    Register(34); // the runtime permission is not granted
    Start("English");
    Engine::Debug::Capture capture;
    DesktopNotifications::CheckDue();
    m_Now = LocalToday(9, 50);
    DesktopNotifications::CheckDue();
    Engine::Permission::SetStatus(DesktopNotifications::kPermission, Engine::PermissionStatus::Granted);
    Instance().Call("updateEnable", Context(), false);
    m_Now = LocalToday(9, 50) + std::chrono::hours(24);
    DesktopNotifications::CheckDue();
    EXPECT_FALSE(capture.Contains("[UnityNotification] show"));
}

TEST_F(DesktopNotificationsTest, TheSettingsPageLeavesTheAppAppliesThePlayersAnswerAndComesBack)
{
    Register(34);
    // No answer has been set yet, so the visit uses the default one, which allows notifications
    // although the permission was not granted before.
    Plugin().CallStatic("openSettings", Context(), false);
    EXPECT_TRUE(Allowed());
    // Undoes what the first visit allowed. With the answer set to false, the second visit has to
    // leave notifications off.
    DesktopNotifications::SetAppEnabled(false);
    Engine::Permission::SetStatus(DesktopNotifications::kPermission, Engine::PermissionStatus::Denied);
    DesktopNotifications::SetSettingsAnswer(false);
    Plugin().CallStatic("openSettings", Context(), false);
    EXPECT_FALSE(Allowed());
    // An empty object in place of the context raises an exception instead of being passed over
    // silently.
    EXPECT_THROW(Plugin().CallStatic("openSettings", AndroidJavaObject(), false), std::exception);
}
