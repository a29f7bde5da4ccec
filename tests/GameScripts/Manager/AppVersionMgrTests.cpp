// Install state, install date and the starting wallet across launches: first launch, relaunch of the same version,
// launches after updates (newer and older codes), and a store that never started; then the wallet's operations.
#include "GameScripts/App/GameEvent.h"
#include "GameScripts/Data/Constants.h"
#include "GameScripts/GameServicesFixture.h"
#include "GameScripts/Manager/AppVersionMgr.h"
#include "GameScripts/Manager/UserMgr.h"
#include "GameScripts/Utilities/CPlayerPrefs.h"
#include "LumoFramework/Scripts/Framework/EventModule/EnumEventSystem.h"
#include "LumoFramework/Scripts/Tools/DateTime.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <vector>

using State = AppVersionMgr::UserState;

namespace
{

// Plays several launches within one test. Saved values outlive the world reset, which is what
// makes a second Launch a relaunch and not a fresh install.
class AppVersionMgrTest : public GameServicesTest
{
protected:
    // One launch of the given version code: a new world, the store, then AppVersionMgr::Init.
    State Launch(int versionCode, bool store = true)
    {
        Engine::World::Reset();
        Sdk::AndroidDeviceConfig device = Device();
        device.versionCode = versionCode;
        // Without the store the Android classes are still registered, so the launch has a device
        // with a version code but nowhere to keep values.
        if (store)
            StartStore(device);
        else
            Sdk::RegisterAndroidClasses(device);
        // Registered after the reset and before Init, because Init itself grants the starting
        // props and those events have to be recorded.
        ListenToBus();
        AppVersionMgr::S()->Init();
        return AppVersionMgr::S()->State();
    }

    void ListenToBus()
    {
        // Leaves only the current launch's events in the list, so an empty list means that this
        // launch granted nothing.
        m_Events.clear();
        for (Mahjong::GameEvent key : {Mahjong::GameEvent::UpdateProp, Mahjong::GameEvent::CoinsUpdate})
            Lumo::EnumEventSystem::S()->Register(
                key, Lumo::OnEvent([this](int sent, const Engine::Args&) { m_Events.push_back(sent); }));
    }

    // The default text tells a key that was never written from one that holds an empty string.
    static std::string Saved(const char* key) { return CPlayerPrefs::GetString(key, "<none>"); }

    std::vector<int> m_Events;
};

constexpr int kUpdateProp = static_cast<int>(Mahjong::GameEvent::UpdateProp);
constexpr int kCoinsUpdate = static_cast<int>(Mahjong::GameEvent::CoinsUpdate);

TEST_F(AppVersionMgrTest, FirstLaunchIsNewWithInstallDateAndStartingProps)
{
    // Taken before the launch to compare the day only. The saved date has 14 digits, and the last
    // six, the time of day, can differ from this reading.
    const Lumo::DateTime before = Lumo::DateTime::Now();
    EXPECT_EQ(Launch(100), State::New);
    const std::string date = Saved(Constants::KEY_APP_INSTALL_DATE);
    ASSERT_EQ(date.size(), 14u);
    EXPECT_EQ(date.substr(0, 8), fmt::format("{:04}{:02}{:02}", before.year(), before.month(), before.day()));
    EXPECT_EQ(Saved(Constants::KEY_USER_INFO), R"({"coins":0,"shuffle":3,"hint":3})");
    // One event for each kind of prop: three shuffles and three hints are granted in two steps,
    // and coins get no event.
    EXPECT_EQ(m_Events, (std::vector<int>{kUpdateProp, kUpdateProp}));
    EXPECT_EQ(CPlayerPrefs::GetInt(Constants::KEY_APP_VERSION), 100);
    EXPECT_EQ(CPlayerPrefs::GetInt(Constants::KEY_USER_STATE), 2);
}

TEST_F(AppVersionMgrTest, SameVersionStaysNewUntilAnUpdateThenOldForGood)
{
    Launch(100);
    // A fixed date and a spent hint make the saved data differ from what a first launch writes. If
    // a later launch ran the first-launch steps again, the date would change and the hints would
    // not stay at 2.
    CPlayerPrefs::SetString(Constants::KEY_APP_INSTALL_DATE, "20240101120000");
    UserMgr::S()->UseProp(RewardType::Hint);

    EXPECT_EQ(Launch(100), State::New);
    EXPECT_TRUE(m_Events.empty());
    EXPECT_EQ(Saved(Constants::KEY_APP_INSTALL_DATE), "20240101120000");
    EXPECT_EQ(Saved(Constants::KEY_USER_INFO), R"({"coins":0,"shuffle":3,"hint":2})");

    // Covers an update, a relaunch of that update, a second update and a step back to a lower
    // code. Any change of code makes the user Old, the relaunch of 101 keeps that state, and the
    // lower 99 is saved as the current version like the others.
    for (int code : {101, 101, 102, 99})
    {
        SCOPED_TRACE(code);
        EXPECT_EQ(Launch(code), State::Old);
        EXPECT_TRUE(m_Events.empty());
        EXPECT_EQ(CPlayerPrefs::GetInt(Constants::KEY_APP_VERSION), code);
        EXPECT_EQ(Saved(Constants::KEY_APP_INSTALL_DATE), "20240101120000");
    }
}

TEST_F(AppVersionMgrTest, AnUnknownSavedStateReadsAsNew)
{
    Launch(100);
    // The version code stays the same, so the state has to come from this saved number, which
    // matches no known state.
    CPlayerPrefs::SetInt(Constants::KEY_USER_STATE, 7);
    EXPECT_EQ(Launch(100), State::New);
}

TEST_F(AppVersionMgrTest, ValuesThatDoNotDecryptReadAsTheirDefaults)
{
    // Gives the three keys good values first. The loop then writes through MMKV directly, going
    // around CPlayerPrefs, so that reading them back through CPlayerPrefs fails to decrypt.
    Launch(100);
    // Written under another key (a key change between versions): nothing decrypts, nothing throws.
    for (const char* key : {Constants::KEY_APP_VERSION, Constants::KEY_USER_STATE, Constants::KEY_USER_INFO})
        Kelvo::MMKV::MMKV::SaveString(key, "bm90IG91ciBrZXk=");
    EXPECT_EQ(Launch(100), State::New); // version 0: a first launch
    // The unreadable wallet counts as empty and the first-launch grant is added to it, 0 + 3,
    // instead of the launch failing.
    EXPECT_EQ(UserMgr::S()->Shuffle(), 3);
    EXPECT_EQ(Saved(Constants::KEY_USER_INFO), R"({"coins":0,"shuffle":3,"hint":3})");
}

TEST_F(AppVersionMgrTest, WithoutAStoreEveryLaunchIsAFirstLaunch)
{
    // Nothing is kept between the two rounds, so the second grants again from zero: 3 of each, not
    // 6.
    for (int launch = 0; launch < 2; ++launch)
    {
        EXPECT_EQ(Launch(100, false), State::New);
        EXPECT_EQ(UserMgr::S()->Shuffle(), 3);
        EXPECT_EQ(UserMgr::S()->Hint(), 3);
        EXPECT_EQ(m_Events, (std::vector<int>{kUpdateProp, kUpdateProp}));
    }
}

// Tests the wallet alone. AppVersionMgr::Init is not run here, so no starting props are granted
// and the counts begin at 0.
class UserMgrTest : public AppVersionMgrTest
{
protected:
    void SetUp() override
    {
        AppVersionMgrTest::SetUp();
        StartStore();
        ListenToBus();
    }
};

TEST_F(UserMgrTest, PropsChangeOnlyTheirCountAndAlwaysSaveAndNotify)
{
    UserMgr* user = UserMgr::S();
    EXPECT_EQ(Saved(Constants::KEY_USER_INFO), R"({"coins":0,"shuffle":0,"hint":0})"); // saved on creation
    // EndReward and None match neither count, yet each call still saves and sends its event. Four
    // calls therefore give four events while only shuffle (+2) and hint (-1) move.
    user->AddProp(RewardType::EndReward, 5);
    user->AddProp(RewardType::Shuffle, 2);
    user->UseProp(RewardType::Hint); // below zero: callers check first
    user->UseProp(RewardType::None);
    EXPECT_EQ(user->Shuffle(), 2);
    EXPECT_EQ(user->Hint(), -1);
    EXPECT_EQ(Saved(Constants::KEY_USER_INFO), R"({"coins":0,"shuffle":2,"hint":-1})");
    EXPECT_EQ(m_Events, std::vector<int>(4, kUpdateProp));
}

TEST_F(UserMgrTest, CoinsAddInBothDirectionsAndNotifyAsAsked)
{
    UserMgr* user = UserMgr::S();
    // The last argument decides whether the event is sent. 5 silent, 5 announced and 3 spent leave
    // 13 coins and two events.
    user->AddCoins(5, "gift", false);
    EXPECT_TRUE(m_Events.empty());
    user->AddCoins(5, "gift", true);
    user->UseCoins(3, "shop");
    EXPECT_EQ(user->Coins(), 13);
    EXPECT_EQ(Saved(Constants::KEY_USER_INFO), R"({"coins":13,"shuffle":0,"hint":0})");
    EXPECT_EQ(m_Events, (std::vector<int>{kCoinsUpdate, kCoinsUpdate}));
}

TEST_F(UserMgrTest, ASavedWalletIsLoadedAndAnUnreadableOneIsReplacedByAnEmptyOne)
{
    CPlayerPrefs::SetString(Constants::KEY_USER_INFO, R"({"coins":1,"shuffle":4,"hint":6})");
    Restart();
    EXPECT_EQ(UserMgr::S()->Shuffle(), 4);
    EXPECT_EQ(UserMgr::S()->Hint(), 6);

    // Broken JSON, a valid null and an array where an object is expected. S() has to be called
    // before the saved text is checked, because creating the manager is what replaces the bad
    // wallet.
    for (const char* bad : {"{not json", "null", "[1,2]"})
    {
        SCOPED_TRACE(bad);
        CPlayerPrefs::SetString(Constants::KEY_USER_INFO, bad);
        Restart();
        EXPECT_EQ(UserMgr::S()->Hint(), 0);
        EXPECT_EQ(Saved(Constants::KEY_USER_INFO), R"({"coins":0,"shuffle":0,"hint":0})");
    }
}

} // namespace
