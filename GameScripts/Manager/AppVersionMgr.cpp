/*
 * Compares the saved version code with the running one to settle the user state, then uses that
 * state to choose the A/B grouping. Init must run before InitAbTest: until then m_State is New,
 * and an old install would be grouped as a new user. State and version code are both kept in the
 * encrypted preferences.
 */
#include "GameScripts/Manager/AppVersionMgr.h"

#include "GameScripts/ABTest/ABTestMgr.h"
#include "GameScripts/ABTest/ABTestRemoteMgr.h"
#include "GameScripts/Data/Constants.h"
#include "GameScripts/Data/RewardType.h"
#include "GameScripts/Manager/UserMgr.h"
#include "GameScripts/Utilities/AppUtilities.h"
#include "GameScripts/Utilities/CPlayerPrefs.h"
#include "LumoFramework/Scripts/Framework/DebugModule/Log.h"
#include "LumoFramework/Scripts/Tools/DateTime.h"

#include <fmt/format.h>

void AppVersionMgr::Init()
{
    const int saved = UserStateCache();
    if (saved == static_cast<int>(UserState::Old) || saved == static_cast<int>(UserState::New))
        m_State = static_cast<UserState>(saved);
    else
    {
        Lumo::Log::w(fmt::format("[AppVersionMgr] saved user state {} is not known, New is used", saved));
        m_State = UserState::New;
    }
    const int current = AppUtilities::GetAppVersionCode();
    const int version = AppVersion();
    // Zero is the default of a missing version code, so it marks a first launch. Any saved state
    // is overridden.
    if (version == 0)
    {
        m_State = UserState::New;
        SetUserStateCache(static_cast<int>(UserState::New));
        HandlerNewUser();
    }
    else if (version != current)
    {
        // With 12 saved and 13 running, the state turns Old and is saved. On the next launch 13
        // equals 13, neither branch runs, and the saved Old stands.
        m_State = UserState::Old;
        SetUserStateCache(static_cast<int>(UserState::Old));
    }
    // Must follow the comparison and the first-launch work: once the running code is saved, the
    // install no longer counts as new or updated.
    SetAppVersion(current);
}

void AppVersionMgr::InitAbTest()
{
    if (m_State == UserState::New)
        ABTestMgr::S()->GroupNewUserABTest();
    ABTestMgr::S()->GroupAllUserABTest();
    ABTestRemoteMgr::S()->Init();
}

void AppVersionMgr::HandlerNewUser()
{
    const Lumo::DateTime now = Lumo::DateTime::Now();
    // Fourteen digits from year to second, each part zero-padded (March is 03), so the text has a
    // fixed width and sorts by time.
    CPlayerPrefs::SetString(Constants::KEY_APP_INSTALL_DATE,
                            fmt::format("{:04}{:02}{:02}{:02}{:02}{:02}", now.year(), now.month(), now.day(),
                                        now.hour(), now.minute(), now.second()),
                            Constants::EncryptionPrefs);
    UserMgr::S()->AddProp(RewardType::Shuffle, Constants::InitGiveShuffleCount);
    UserMgr::S()->AddProp(RewardType::Hint, Constants::InitGiveHintCount);
}

int AppVersionMgr::UserStateCache()
{
    // A missing state reads as New, so a first launch does not trigger the unknown-state warning
    // in Init.
    return CPlayerPrefs::GetInt(Constants::KEY_USER_STATE, static_cast<int>(UserState::New),
                                Constants::EncryptionPrefs);
}

void AppVersionMgr::SetUserStateCache(int value)
{
    CPlayerPrefs::SetInt(Constants::KEY_USER_STATE, value, Constants::EncryptionPrefs);
}

int AppVersionMgr::AppVersion()
{
    return CPlayerPrefs::GetInt(Constants::KEY_APP_VERSION, 0, Constants::EncryptionPrefs);
}

void AppVersionMgr::SetAppVersion(int value)
{
    CPlayerPrefs::SetInt(Constants::KEY_APP_VERSION, value, Constants::EncryptionPrefs);
}
