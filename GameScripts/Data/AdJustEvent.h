#pragma once
// The attribution service's event tokens of the 31 milestones, one per FirebaseEvent milestone of the same
// identifier. Tokens are deployment data of the attribution account (6 characters, lower-case letters and
// digits); these are placeholders for the desktop build, which reports to the local stand-in only.

class AdJustEvent
{
public:
    static constexpr const char* Pass_Level_5 = "hexhor";
    static constexpr const char* Pass_Level_10 = "0qgptz";
    static constexpr const char* Pass_Level_20 = "o8yhqm";
    static constexpr const char* Pass_Level_30 = "0v23ke";
    static constexpr const char* Pass_Level_15 = "56g4w7";
    static constexpr const char* Pass_ThreeDay_Level_20 = "bpr909";
    static constexpr const char* AdLTV_OneDay_Top10Percent = "ipuvn7";
    static constexpr const char* AdLTV_OneDay_Top20Percent = "4v7f7n";
    static constexpr const char* AdLTV_OneDay_Top30Percent = "c5ldrq";
    static constexpr const char* AdLTV_OneDay_Top40Percent = "zyjw3q";
    static constexpr const char* AdLTV_OneDay_Top50Percent = "5ksydj";
    static constexpr const char* AdLTV_Top10Percent = "2ngc2g";
    static constexpr const char* AdLTV_Top20Percent = "jpyriy";
    static constexpr const char* AdLTV_Top30Percent = "ttvizu";
    static constexpr const char* AdLTV_Top40Percent = "i4gsgo";
    static constexpr const char* AdLTV_Top50Percent = "of2jdy";
    static constexpr const char* Value_01_3 = "xd97yl";
    static constexpr const char* Value_01_4 = "0irpet";
    static constexpr const char* Value_01_5 = "t8a6iw";
    static constexpr const char* Value_01_6 = "uahl2o";
    static constexpr const char* Value_01_7 = "btetur";
    static constexpr const char* Value_01_8 = "w4kkey";
    static constexpr const char* User_pass_level_30 = "28cat1";
    static constexpr const char* User_pass_level_50 = "qwo3w9";
    static constexpr const char* User_pass_level_100 = "utovlt";
    static constexpr const char* User_pass_level_150 = "g2w45f";
    static constexpr const char* User_pass_level_200 = "629jgo";
    static constexpr const char* User_pass_level_300 = "tiuklk";
    static constexpr const char* User_pass_level_400 = "wbt5ya";
    static constexpr const char* User_pass_level_500 = "9zhw0z";
    static constexpr const char* User_pass_level_600 = "33j2ig";
};
