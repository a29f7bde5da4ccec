/*
 * Gives each test one constant text, used both as the name under which ABTestMgr caches and saves
 * the group and as the key that ABTestMap's rows point to. The short macro only saves typing and
 * is undefined again at the end, so it does not leak into including files.
 */
#pragma once
// The A/B test keys: each is also the saved key of the player's group. The second block names tests that nothing
// in the game sets or reads any more.
#define MAHJONG_ABTEST_KEY(name, text) static constexpr const char* name = text;

// The text, not the constant's name, identifies a test. Renaming a constant is harmless to saved
// data, but changing its text makes ABTestMgr look under a new key, find 0 and treat the player as
// not grouped. A V2 or V3 text is therefore a separate test with its own group: Level1To52V3 does
// not see what was saved for Level1To52.
class ABTestKey
{
public:
    // Expands to a constant named Background holding "test_background". Lookups compare the text
    // exactly, so the mix of lower and upper case prefixes has to stay as it is.
    MAHJONG_ABTEST_KEY(Background, "test_background")
    MAHJONG_ABTEST_KEY(Level1To52V3, "TEST_1_52_Level_V3")
    MAHJONG_ABTEST_KEY(Level5Inter, "TEST_Level5_Inter")
    MAHJONG_ABTEST_KEY(MahjongBambooV18, "TEST_Mahjong_Bamboo_V18")
    MAHJONG_ABTEST_KEY(MahjongHonorV18, "TEST_Mahjong_Honor_V18")
    MAHJONG_ABTEST_KEY(Fail, "TEST_Fail")
    MAHJONG_ABTEST_KEY(VoiceEliminate, "TEST_Voice_Eliminate")
    MAHJONG_ABTEST_KEY(VoiceBGM, "TEST_Voice_BGM")
    MAHJONG_ABTEST_KEY(VoiceWinV2, "TEST_Voice_Win_V2")
    MAHJONG_ABTEST_KEY(VoiceMapleV2, "TEST_Voice_Maple_V2")
    MAHJONG_ABTEST_KEY(MahjongLandscape, "TEST_Mahjong_Landscape")
    MAHJONG_ABTEST_KEY(MahjongButton, "TEST_Mahjong_Button")
    MAHJONG_ABTEST_KEY(InterPriceCache, "TEST_Inter_Price_Cache")
    MAHJONG_ABTEST_KEY(MahjongSkin, "TEST_Mahjong_Skin")
    MAHJONG_ABTEST_KEY(VoiceCrush, "TEST_Voice_Crush")
    MAHJONG_ABTEST_KEY(InterTimeoutEnable, "TEST_Inter_Timeout_Enable")
    MAHJONG_ABTEST_KEY(MahjongMax2025, "TEST_Mahjong_Max2025")
    MAHJONG_ABTEST_KEY(MahjongMax2025V2, "TEST_Mahjong_Max2025_V2")
    MAHJONG_ABTEST_KEY(EuUmp, "TEST_EU_UMP")

    MAHJONG_ABTEST_KEY(FirstPage, "test_firstpage")
    MAHJONG_ABTEST_KEY(Push, "test_push")
    MAHJONG_ABTEST_KEY(RewardPriceShow, "TEST_Reward_Price_Show")
    MAHJONG_ABTEST_KEY(VeskDayX, "TEST_Vesk_DayX")
    MAHJONG_ABTEST_KEY(InterCap, "TEST_Inter_Cap")
    MAHJONG_ABTEST_KEY(InsOpenV2, "test_ins_open_v2")
    MAHJONG_ABTEST_KEY(VeskPrice, "TEST_Vesk_Price")
    MAHJONG_ABTEST_KEY(InterCapV2, "TEST_Inter_Cap_V2")
    MAHJONG_ABTEST_KEY(FtueOld, "TEST_FTUE_Old")
    MAHJONG_ABTEST_KEY(Ef1024, "TEST_Ef1024")
    MAHJONG_ABTEST_KEY(Cb1024, "TEST_Cb1024")
    MAHJONG_ABTEST_KEY(Combo, "TEST_Combo")
    MAHJONG_ABTEST_KEY(Good1024, "TEST_Good1024")
    MAHJONG_ABTEST_KEY(UI1024, "TEST_UI1024")
    MAHJONG_ABTEST_KEY(Selected, "TEST_Selected")
    MAHJONG_ABTEST_KEY(LevelV3, "test_level_V3")
    MAHJONG_ABTEST_KEY(InterOpenReverse, "TEST_Inter_Open_Reverse")
    MAHJONG_ABTEST_KEY(SdkCheckIP, "TEST_SDK_CheckIP")
    MAHJONG_ABTEST_KEY(VeskInter2Queue, "TEST_Vesk_Inter_2Queue")
    MAHJONG_ABTEST_KEY(MaxRuAutoRetry, "TEST_Max_RU_Auto_Retry")
    MAHJONG_ABTEST_KEY(InterCheckLogicV2, "TEST_Inter_Check_Logic_V2")
    MAHJONG_ABTEST_KEY(Level1To52, "TEST_1_52_Level")
    MAHJONG_ABTEST_KEY(Level1To52V2, "TEST_1_52_Level_V2")
};

#undef MAHJONG_ABTEST_KEY
