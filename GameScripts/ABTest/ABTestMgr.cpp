/*
 * Decides and stores which group the player is in for each test. Reads go through a map in front
 * of the saved preferences, and writes update both. The grouping methods first look at the stored
 * group and draw only when there is none, while fixed groups and country rules overwrite it.
 * Groups written by ABTestRemoteMgr land in the same store, so the order of the two decides which
 * one lasts.
 */
#include "GameScripts/ABTest/ABTestMgr.h"

#include "GameScripts/ABTest/ABTestEvent.h"
#include "GameScripts/ABTest/ABTestKey.h"
#include "GameScripts/Data/FirebaseEvent.h"
#include "GameScripts/Data/SaveData.h"
#include "GameScripts/Helper/EventHelper.h"
#include "GameScripts/Manager/AppVersionMgr.h"
#include "GameScripts/Utilities/CPlayerPrefs.h"
#include "GameScripts/Utilities/LocationUtilities.h"
#include "LumoFramework/Scripts/Tools/CultureInfo.h"
#include "LumoFramework/Scripts/Tools/RandomHelper.h"

#include <array>
#include <utility>

namespace
{

// The size is written out and must match the rows: a missing row would leave a null key, which
// cannot be turned into a string.
constexpr std::array<std::pair<const char*, int>, 12> kFixedGroups{{
    {ABTestKey::Fail, 2},
    {ABTestKey::VoiceEliminate, 3},
    {ABTestKey::MahjongSkin, 1},
    {ABTestKey::MahjongButton, 1},
    {ABTestKey::InterTimeoutEnable, 1},
    {ABTestKey::MahjongLandscape, 3},
    {ABTestKey::VoiceBGM, 1},
    {ABTestKey::VoiceCrush, 3},
    {ABTestKey::VoiceWinV2, 2},
    {ABTestKey::VoiceMapleV2, 2},
    {ABTestKey::InterPriceCache, 1},
    {ABTestKey::MahjongHonorV18, 2},
}};

bool IsNewInstall()
{
    return AppVersionMgr::S()->State() == AppVersionMgr::UserState::New;
}

} // namespace

int ABTestMgr::GetABTestGroup(const std::string& abtest)
{
    auto found = _dict.find(abtest);
    if (found != _dict.end())
        return found->second;
    // A 0 is cached as well, so a group written to the preferences by other means is not noticed
    // afterwards.
    const int group = CPlayerPrefs::GetInt(abtest, 0);
    _dict.emplace(abtest, group);
    return group;
}

void ABTestMgr::SetAbTestGroup(const std::string& abtest, int group)
{
    _dict[abtest] = group;
    CPlayerPrefs::SetInt(abtest, group);
}

void ABTestMgr::GroupNewUserABTest()
{
    if (GetABTestGroup(ABTestKey::Level1To52V3) == 0)
    {
        const float r = Draw();
        // Shares of 60, 20 and 20 percent. The bounds are exclusive: a draw of 0.6 gives group 2
        // and 0.8 gives group 3.
        if (r < 0.6f)
            SetGroupWithEvent(ABTestKey::Level1To52V3, 1, ABTestEvent::TEST_1_52_Level_Old_V3);
        else if (r < 0.8f)
            SetGroupWithEvent(ABTestKey::Level1To52V3, 2, ABTestEvent::TEST_1_52_Level_All_V3);
        else
            SetGroupWithEvent(ABTestKey::Level1To52V3, 3, ABTestEvent::TEST_1_52_Level_Time_V3);
    }
    if (GetABTestGroup(ABTestKey::Level5Inter) <= 0)
    {
        if (Draw() < 0.5f)
            SetGroupWithEvent(ABTestKey::Level5Inter, 1, ABTestEvent::TEST_Level5_Inter_Old);
        else
            SetGroupWithEvent(ABTestKey::Level5Inter, 2, ABTestEvent::TEST_Level5_Inter_New);
    }
    SetAbTestGroup(ABTestKey::Background, 1);
}

void ABTestMgr::GroupAllUserABTest()
{
    if (GetABTestGroup(ABTestKey::MahjongBambooV18) <= 0)
    {
        // 70 percent get group 1, the rest group 2; the install state changes only the label sent.
        const int group = Draw() < 0.7f ? 1 : 2;
        const bool fresh = IsNewInstall();
        const char* event = group == 1 ? (fresh ? ABTestEvent::TEST_Mahjong_Bamboo_Normal_V18
                                                : ABTestEvent::TEST_Mahjong_Bamboo_Ou_Normal_V18)
                                       : (fresh ? ABTestEvent::TEST_Mahjong_Bamboo_Thick_Test_V18
                                                : ABTestEvent::TEST_Mahjong_Bamboo_Thick_Ou_Test_V18);
        SetGroupWithEvent(ABTestKey::MahjongBambooV18, group, event);
    }
    // No check for an existing group: a different value from the server survives only if it is
    // written after this loop.
    for (const auto& [key, group] : kFixedGroups)
        SetAbTestGroup(key, group);
    const std::string country = CountryCode();
    // RU gets neither country group here; GroupMahjongMaxV2 handles it. A US player gets group 1
    // of the V2 test below, so that method then returns early.
    if (country != "RU" && country != "US")
        SetAbTestGroup(ABTestKey::MahjongMax2025, 1);
    if (country == "US")
        SetAbTestGroup(ABTestKey::MahjongMax2025V2, 1);
}

void ABTestMgr::GroupMahjongMaxV2()
{
    if (GetABTestGroup(ABTestKey::MahjongMax2025V2) > 0)
        return;
    // Read before CountryCode, so the event tells whether a reply was saved before that look-up.
    const bool noSavedReply = SaveData::IpInfo().empty();
    if (CountryCode() != "RU")
        return;
    SetGroupWithEvent(ABTestKey::MahjongMax2025V2, 2, ABTestEvent::Mahjong_Max_Ru);
    EventHelper::LogEvent(FirebaseEvent::User_Country_Get, "from", std::string(noSavedReply ? "Local" : "IP"));
}

void ABTestMgr::GroupTEST_EU_UMP()
{
    if (GetABTestGroup(ABTestKey::EuUmp) > 0)
        return;
    const bool fresh = IsNewInstall();
    // Here the install state changes the odds: group 1 has 10 percent of new installs and 80
    // percent of others. A draw of 0.5 gives group 2 to the former and group 1 to the latter.
    const int group = Draw() < (fresh ? 0.1f : 0.8f) ? 1 : 2;
    const char* event = group == 1
                            ? (fresh ? ABTestEvent::TEST_EU_UMP_NoClose_Old : ABTestEvent::TEST_EU_UMP_NoClose_Ou_Old)
                            : (fresh ? ABTestEvent::TEST_EU_UMP_NoClose_New : ABTestEvent::TEST_EU_UMP_NoClose_Ou_New);
    SetGroupWithEvent(ABTestKey::EuUmp, group, event);
}

void ABTestMgr::SetRandomSource(RandomSource source)
{
    m_Random = std::move(source);
}

float ABTestMgr::Draw()
{
    return m_Random ? m_Random() : Lumo::RandomHelper::Range(0.0f, 1.0f);
}

void ABTestMgr::SetGroupWithEvent(const std::string& abtest, int group, const char* event)
{
    SetAbTestGroup(abtest, group);
    EventHelper::LogEvent(event);
}

std::string ABTestMgr::CountryCode()
{
    return Lumo::CultureInfo::ToUpperInvariant(GameScripts::Core::Utilities::LocationUtilities::GetCountyCode());
}
