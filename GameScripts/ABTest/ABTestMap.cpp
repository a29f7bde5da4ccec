/*
 * Translates a group label into the test key and group number it stands for. The data sits in a
 * constant table, and GetABTestMap copies it into a map keyed by label. ABTestRemoteMgr keeps such
 * a map from its Init on, looks up the label of each server rule in it, and passes the row's key
 * and value to ABTestMgr when the rule fits the player. Labels come from ABTestEvent and keys from
 * ABTestKey, so the table shares its texts with the local grouping, which logs the same label
 * constants as events.
 */
#include "GameScripts/ABTest/ABTestMap.h"

#include "GameScripts/ABTest/ABTestEvent.h"
#include "GameScripts/ABTest/ABTestKey.h"

#include <array>

namespace
{

// One line of the table, holding plain pointers so that the whole array can be a compile-time
// constant; the strings are built only when the map is.
struct Row
{
    // The text looked up for a server rule, matched exactly and with case. It becomes both the map
    // key and the group field of the value.
    const char* label;
    // The key the group is saved under. Many rows share one key, since each group of a test has at
    // least one label.
    const char* key;
    // The group number, from 1 up. 0 must not be used here, because ABTestMgr reads it as not
    // grouped and would draw again for a test that has a local draw.
    int value;
};

// Most tests have two labels per group, one plain and one with Ou, and both lead to the same key
// and value: TEST_Fail_New and TEST_Fail_Ou_New each give Fail group 2. Where ABTestMgr logs such
// a pair, the plain label goes with new installs and the Ou label with the others; this table does
// not check that. Numbers must agree with the local draws, where TEST_1_52_Level_Time_V3 is also
// group 3. Background and MahjongMax2025 have no row, so no label can set them through this table.
constexpr std::array kRows{
    Row{ABTestEvent::TEST_Fail_Old, ABTestKey::Fail, 1},
    Row{ABTestEvent::TEST_Fail_Ou_Old, ABTestKey::Fail, 1},
    Row{ABTestEvent::TEST_Fail_New, ABTestKey::Fail, 2},
    Row{ABTestEvent::TEST_Fail_Ou_New, ABTestKey::Fail, 2},
    Row{ABTestEvent::Mahjong_Max_Ru, ABTestKey::MahjongMax2025V2, 2},
    Row{ABTestEvent::TEST_Mahjong_Skin_Normal, ABTestKey::MahjongSkin, 1},
    Row{ABTestEvent::TEST_Mahjong_Skin_Ou_Normal, ABTestKey::MahjongSkin, 1},
    Row{ABTestEvent::TEST_Mahjong_Skin_Test1, ABTestKey::MahjongSkin, 2},
    Row{ABTestEvent::TEST_Mahjong_Skin_Ou_Test1, ABTestKey::MahjongSkin, 2},
    Row{ABTestEvent::TEST_Mahjong_Skin_Test2, ABTestKey::MahjongSkin, 3},
    Row{ABTestEvent::TEST_Mahjong_Skin_Ou_Test2, ABTestKey::MahjongSkin, 3},
    Row{ABTestEvent::TEST_Voice_Crush_Normal, ABTestKey::VoiceCrush, 1},
    Row{ABTestEvent::TEST_Voice_Crush_Ou_Normal, ABTestKey::VoiceCrush, 1},
    Row{ABTestEvent::TEST_Voice_Crush_Test1, ABTestKey::VoiceCrush, 2},
    Row{ABTestEvent::TEST_Voice_Crush_Ou_Test1, ABTestKey::VoiceCrush, 2},
    Row{ABTestEvent::TEST_Voice_Crush_Test2, ABTestKey::VoiceCrush, 3},
    Row{ABTestEvent::TEST_Voice_Crush_Ou_Test2, ABTestKey::VoiceCrush, 3},
    Row{ABTestEvent::TEST_Voice_Crush_Test3, ABTestKey::VoiceCrush, 4},
    Row{ABTestEvent::TEST_Voice_Crush_Ou_Test3, ABTestKey::VoiceCrush, 4},
    Row{ABTestEvent::TEST_Voice_BGM_Normal, ABTestKey::VoiceBGM, 1},
    Row{ABTestEvent::TEST_Voice_BGM_Ou_Normal, ABTestKey::VoiceBGM, 1},
    Row{ABTestEvent::TEST_Voice_BGM_Test, ABTestKey::VoiceBGM, 2},
    Row{ABTestEvent::TEST_Voice_BGM_Ou_Test, ABTestKey::VoiceBGM, 2},
    Row{ABTestEvent::TEST_Voice_Eliminate_Normal, ABTestKey::VoiceEliminate, 1},
    Row{ABTestEvent::TEST_Voice_Eliminate_Ou_Normal, ABTestKey::VoiceEliminate, 1},
    Row{ABTestEvent::TEST_Voice_Eliminate_Test1, ABTestKey::VoiceEliminate, 2},
    Row{ABTestEvent::TEST_Voice_Eliminate_Ou_Test1, ABTestKey::VoiceEliminate, 2},
    Row{ABTestEvent::TEST_Voice_Eliminate_Test2, ABTestKey::VoiceEliminate, 3},
    Row{ABTestEvent::TEST_Voice_Eliminate_Ou_Test2, ABTestKey::VoiceEliminate, 3},
    Row{ABTestEvent::TEST_Voice_Eliminate_Test3, ABTestKey::VoiceEliminate, 4},
    Row{ABTestEvent::TEST_Voice_Eliminate_Ou_Test3, ABTestKey::VoiceEliminate, 4},
    Row{ABTestEvent::TEST_Mahjong_Landscape_Normal, ABTestKey::MahjongLandscape, 1},
    Row{ABTestEvent::TEST_Mahjong_Landscape_Ou_Normal, ABTestKey::MahjongLandscape, 1},
    Row{ABTestEvent::TEST_Mahjong_Landscape_Test1, ABTestKey::MahjongLandscape, 2},
    Row{ABTestEvent::TEST_Mahjong_Landscape_Ou_Test1, ABTestKey::MahjongLandscape, 2},
    Row{ABTestEvent::TEST_Mahjong_Landscape_Test2, ABTestKey::MahjongLandscape, 3},
    Row{ABTestEvent::TEST_Mahjong_Landscape_Ou_Test2, ABTestKey::MahjongLandscape, 3},
    Row{ABTestEvent::TEST_Mahjong_Landscape_Test3, ABTestKey::MahjongLandscape, 4},
    Row{ABTestEvent::TEST_Mahjong_Landscape_Ou_Test3, ABTestKey::MahjongLandscape, 4},
    Row{ABTestEvent::TEST_Mahjong_Button_Normal, ABTestKey::MahjongButton, 1},
    Row{ABTestEvent::TEST_Mahjong_Button_Ou_Normal, ABTestKey::MahjongButton, 1},
    Row{ABTestEvent::TEST_Mahjong_Button_Test, ABTestKey::MahjongButton, 2},
    Row{ABTestEvent::TEST_Mahjong_Button_Ou_Test, ABTestKey::MahjongButton, 2},
    Row{ABTestEvent::TEST_Inter_Timeout_Enable_Req, ABTestKey::InterTimeoutEnable, 1},
    Row{ABTestEvent::TEST_Inter_Timeout_Enable_Ou_Req, ABTestKey::InterTimeoutEnable, 1},
    Row{ABTestEvent::TEST_Inter_Timeout_Unable_Req, ABTestKey::InterTimeoutEnable, 2},
    Row{ABTestEvent::TEST_Inter_Timeout_Unable_Ou_Req, ABTestKey::InterTimeoutEnable, 2},
    Row{ABTestEvent::TEST_Voice_Win_Dev_Test1, ABTestKey::VoiceWinV2, 1},
    Row{ABTestEvent::TEST_Voice_Win_Dev_Ou_Test1, ABTestKey::VoiceWinV2, 1},
    Row{ABTestEvent::TEST_Voice_Win_Dev_Test2, ABTestKey::VoiceWinV2, 2},
    Row{ABTestEvent::TEST_Voice_Win_Dev_Ou_Test2, ABTestKey::VoiceWinV2, 2},
    Row{ABTestEvent::TEST_Voice_Maple_Dev_Test1, ABTestKey::VoiceMapleV2, 1},
    Row{ABTestEvent::TEST_Voice_Maple_Ou_Dev_Test1, ABTestKey::VoiceMapleV2, 1},
    Row{ABTestEvent::TEST_Voice_Maple_Dev_Test2, ABTestKey::VoiceMapleV2, 2},
    Row{ABTestEvent::TEST_Voice_Maple_Ou_Dev_Test2, ABTestKey::VoiceMapleV2, 2},
    Row{ABTestEvent::TEST_Mahjong_Bamboo_Normal_V18, ABTestKey::MahjongBambooV18, 1},
    Row{ABTestEvent::TEST_Mahjong_Bamboo_Ou_Normal_V18, ABTestKey::MahjongBambooV18, 1},
    Row{ABTestEvent::TEST_Mahjong_Bamboo_Thick_Test_V18, ABTestKey::MahjongBambooV18, 2},
    Row{ABTestEvent::TEST_Mahjong_Bamboo_Thick_Ou_Test_V18, ABTestKey::MahjongBambooV18, 2},
    Row{ABTestEvent::TEST_Mahjong_Honor_Normal_V18, ABTestKey::MahjongHonorV18, 1},
    Row{ABTestEvent::TEST_Mahjong_Honor_Ou_Normal_V18, ABTestKey::MahjongHonorV18, 1},
    Row{ABTestEvent::TEST_Mahjong_Honor_Edge_Test_V18, ABTestKey::MahjongHonorV18, 2},
    Row{ABTestEvent::TEST_Mahjong_Honor_Edge_Ou_Test_V18, ABTestKey::MahjongHonorV18, 2},
    Row{ABTestEvent::TEST_Mahjong_Honor_Round_Test_V18, ABTestKey::MahjongHonorV18, 3},
    Row{ABTestEvent::TEST_Mahjong_Honor_Round_Ou_Test_V18, ABTestKey::MahjongHonorV18, 3},
    Row{ABTestEvent::TEST_Level5_Inter_Old, ABTestKey::Level5Inter, 1},
    Row{ABTestEvent::TEST_Level5_Inter_New, ABTestKey::Level5Inter, 2},
    Row{ABTestEvent::TEST_Inter_Price_Cache_Old, ABTestKey::InterPriceCache, 1},
    Row{ABTestEvent::TEST_Inter_Price_Cache_Ou_Old, ABTestKey::InterPriceCache, 1},
    Row{ABTestEvent::TEST_Inter_Price_Cache_NextLayer_All, ABTestKey::InterPriceCache, 2},
    Row{ABTestEvent::TEST_Inter_Price_Cache_NextLayer_Ou_All, ABTestKey::InterPriceCache, 2},
    Row{ABTestEvent::TEST_1_52_Level_Old_V3, ABTestKey::Level1To52V3, 1},
    Row{ABTestEvent::TEST_1_52_Level_All_V3, ABTestKey::Level1To52V3, 2},
    Row{ABTestEvent::TEST_1_52_Level_Time_V3, ABTestKey::Level1To52V3, 3},
    Row{ABTestEvent::TEST_EU_UMP_NoClose_Old, ABTestKey::EuUmp, 1},
    Row{ABTestEvent::TEST_EU_UMP_NoClose_Ou_Old, ABTestKey::EuUmp, 1},
    Row{ABTestEvent::TEST_EU_UMP_NoClose_New, ABTestKey::EuUmp, 2},
    Row{ABTestEvent::TEST_EU_UMP_NoClose_Ou_New, ABTestKey::EuUmp, 2},
};

} // namespace

// Takes its strings by value and moves them in. Inside the parentheses the names mean the
// parameters, outside them the members.
ABTestMap::ABTestMapValue::ABTestMapValue(std::string group, std::string key, int value)
    : group(std::move(group)), key(std::move(key)), value(value)
{
}

// Builds the map afresh on each call and hands it over, so a caller may change its copy without
// affecting others. Callers that look up often should keep the result, as ABTestRemoteMgr does.
std::map<std::string, ABTestMap::ABTestMapValue> ABTestMap::GetABTestMap()
{
    std::map<std::string, ABTestMapValue> map;
    // The order of the rows matters only if two labels have the same text: emplace keeps the first
    // and drops the later one without notice, so each label text should appear once.
    for (const Row& row : kRows)
        map.emplace(row.label, ABTestMapValue(row.label, row.key, row.value));
    return map;
}
