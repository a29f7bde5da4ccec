/*
 * Gives localised texts a compile-time identifier and a matching name, so code can ask for a text
 * by value while string tables and text components can refer to it by name. The enumeration fixes
 * the numbers, and the ENGINE_ENUM list repeats the names as data for EnumName and
 * ParseLanguageDefine, which convert in opposite directions. The enumeration, the name list and
 * kLanguageDefineCount are kept by hand and have to change together.
 */
#pragma once
// The text keys of the string tables, numbered from 0 in this order. Their names are the keys of the tables; the
// mixed spelling ("tutorial_..." in lower case, "Toast_No_Match1") is part of the key set.
#include "Engine/Reflection/Reflect.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Lumo
{

// Numbers come from position alone, so a key inserted in the middle shifts all later ones; a key
// appended after Setting_Off (86) leaves the existing numbers as they are.
enum class LanguageDefine : std::int32_t
{
    // Zero, and so the value of a zero-initialised key. MyText and MyTMP take it to mean that no
    // key is set: MyText then leaves its text alone, and MyTMP turns to its languageKey.
    None,
    Setting_Title,
    Setting_Music,
    Setting_Sound,
    Setting_Vibration,
    Setting_Language,
    Setting_Restart,
    Gamepage_Level,
    Gamepage_Score,
    Gamepage_Match,
    Gamepage_Feedback_1,
    Gamepage_Feedback_2,
    Gamepage_Feedback_3,
    Gamepage_Feedback_4,
    Gamepage_Feedback_5,
    Gamepage_Feedback_6,
    Switch_Bg_Level,
    Switch_Bg_Next,
    Ending_Suc_Score,
    Ending_Suc_Text_1,
    Ending_Suc_Text_2,
    Ending_Suc_Text_3,
    Ending_Suc_Text_4,
    Ending_Suc_Next,
    Ending_Life_Title,
    Ending_Life_BlocksRemaining,
    Ending_Life_Shuffle,
    Ending_Life_GetShuffle,
    Ending_Life_Restart,
    Review_Title,
    Review_Disappointing,
    Review_Bad,
    Review_NotBad,
    Review_Good,
    Review_Awesome,
    Review_Submit,
    Collect_Chest,
    Collect_Chest_2,
    Popup_Shuffle_Title,
    Popup_Shuffle_Text,
    Popup_Hint_Title,
    Popup_Hint_Text,
    Toast_No_Net,
    Popup_Get,
    Toast_Ad_Loading,
    Toast_Click_Hint,
    Toast_Locked_Left_Right,
    Toast_Locked_Top,
    Guide_Special_Tiles,
    Guide_Level_1_1,
    Guide_Level_1_2,
    Guide_Level_1_3,
    Toast_No_Match1,
    tutorial_special_tiles_guide,
    tutorial_level_layer1_prompt,
    tutorial_level_layer2_prompt,
    tutorial_level_layer3_prompt,
    tutorial_level_layer4_prompt,
    Ending_Life_NewDes,
    GDPR_Setting_Link,
    // The Scene numbers are not one run, so don't compute a key by adding to another.
    // Scene_Title_1 to Scene_Title_4 are 60 to 63, but 64 is Scene_Content_1, and Scene_Title_5 is
    // 68.
    Scene_Title_1,
    Scene_Title_2,
    Scene_Title_3,
    Scene_Title_4,
    Scene_Content_1,
    Scene_Content_2,
    Scene_Content_3,
    Scene_Content_4,
    Scene_Title_5,
    Scene_Title_6,
    Scene_Title_7,
    Scene_Title_8,
    Scene_Title_9,
    Scene_Title_10,
    Scene_Title_11,
    Scene_Title_12,
    Scene_Content_5,
    Scene_Content_6,
    Scene_Content_7,
    Scene_Content_8,
    Scene_Content_9,
    Scene_Content_10,
    Scene_Content_11,
    Scene_Content_12,
    Setting_Notification,
    Setting_On,
    Setting_Off,
};

// Keep the same order as the enumeration: NameOf uses the number as an index into this list and
// accepts the entry only if its value matches. With two names swapped here, EnumName would give
// both as decimal numbers, while parsing by name would still work.
ENGINE_ENUM(LanguageDefine, None, Setting_Title, Setting_Music, Setting_Sound, Setting_Vibration, Setting_Language,
            Setting_Restart, Gamepage_Level, Gamepage_Score, Gamepage_Match, Gamepage_Feedback_1, Gamepage_Feedback_2,
            Gamepage_Feedback_3, Gamepage_Feedback_4, Gamepage_Feedback_5, Gamepage_Feedback_6, Switch_Bg_Level,
            Switch_Bg_Next, Ending_Suc_Score, Ending_Suc_Text_1, Ending_Suc_Text_2, Ending_Suc_Text_3,
            Ending_Suc_Text_4, Ending_Suc_Next, Ending_Life_Title, Ending_Life_BlocksRemaining, Ending_Life_Shuffle,
            Ending_Life_GetShuffle, Ending_Life_Restart, Review_Title, Review_Disappointing, Review_Bad, Review_NotBad,
            Review_Good, Review_Awesome, Review_Submit, Collect_Chest, Collect_Chest_2, Popup_Shuffle_Title,
            Popup_Shuffle_Text, Popup_Hint_Title, Popup_Hint_Text, Toast_No_Net, Popup_Get, Toast_Ad_Loading,
            Toast_Click_Hint, Toast_Locked_Left_Right, Toast_Locked_Top, Guide_Special_Tiles, Guide_Level_1_1,
            Guide_Level_1_2, Guide_Level_1_3, Toast_No_Match1, tutorial_special_tiles_guide,
            tutorial_level_layer1_prompt, tutorial_level_layer2_prompt, tutorial_level_layer3_prompt,
            tutorial_level_layer4_prompt, Ending_Life_NewDes, GDPR_Setting_Link, Scene_Title_1, Scene_Title_2,
            Scene_Title_3, Scene_Title_4, Scene_Content_1, Scene_Content_2, Scene_Content_3, Scene_Content_4,
            Scene_Title_5, Scene_Title_6, Scene_Title_7, Scene_Title_8, Scene_Title_9, Scene_Title_10, Scene_Title_11,
            Scene_Title_12, Scene_Content_5, Scene_Content_6, Scene_Content_7, Scene_Content_8, Scene_Content_9,
            Scene_Content_10, Scene_Content_11, Scene_Content_12, Setting_Notification, Setting_On, Setting_Off)

inline constexpr int kLanguageDefineCount = 87;

// The value name; the decimal value for a number outside the enumeration.
std::string EnumName(LanguageDefine key);
// The value whose name is exactly `name` (case-sensitive); nothing for any other text.
std::optional<LanguageDefine> ParseLanguageDefine(std::string_view name);

} // namespace Lumo
