/*
 * Gathers names and numbers that must agree between distant parts of the game, so each is spelled
 * once and used by identifier. The literals are compile-time constants, while the build settings
 * are functions because their values are known only at run time. The saved key texts are a
 * contract with data already on players' devices, and the sound texts are a contract with the
 * audio assets.
 */
#pragma once
// The game's fixed values: every saved key name, the tile pool's name, tutorial levels, screen origins and the
// new-user gift. Keys, passwords and server addresses are not held here: they are settings of the build
// (section "Constants" of the settings file, under the member names below), read when asked for and never logged.
#include <string>

class Constants
{
public:
    // The text on the right is what gets stored, not the identifier. Renaming an identifier is
    // harmless, but changing a text makes existing players read the default again, as if the value
    // had never been saved. Two keys must not share a text, or they overwrite each other.
    static constexpr const char* KEY_APP_VERSION = "app_version_code";
    static constexpr const char* KEY_USER_STATE = "user_state_code";
    static constexpr const char* KEY_APP_INSTALL_DATE = "app_install_date";
    // Three similar entries exist: this one, KEY_USER_CHECKED_NOTIFICATION and
    // KEY_CHECK_NOTIFICATION_TIMES. Their texts differ, so each holds its own value.
    static constexpr const char* KEY_CHECKED_NOTIFICATION_PERMISSION = "checked_notification_permission";
    static constexpr const char* KEY_USER_IP_INFO_CACHE = "user_ip_info_cache";
    // SaveData reads this as 1 when nothing is stored, so a new player begins at level 1.
    static constexpr const char* KEY_USER_LEVEL = "user_level";
    // Progress through the tutorial has its own number, so writing it leaves KEY_USER_LEVEL as it
    // was.
    static constexpr const char* KEY_USER_GUIDE_LEVEL = "user_guide_level";
    static constexpr const char* KEY_USER_INFO = "user_info";
    static constexpr const char* KEY_USER_VIBRATION = "user_vibration";
    static constexpr const char* KEY_USER_LAST_LEVEL = "user_last_level";
    static constexpr const char* KEY_USER_LEVEL_CACHE = "user_level_cache";
    static constexpr const char* KEY_BOARD_PLAYED_CACHE = "board_played_cache";
    static constexpr const char* KEY_USER_SCENE_INFO = "user_scene_info";
    static constexpr const char* KEY_USER_USED_SCENE = "user_used_scene";
    static constexpr const char* KEY_USER_REPLAY_SCENE = "user_replay_scene";
    static constexpr const char* KEY_USER_NOT_PLAYED_LEVELS = "user_not_played_levels";
    // Separate from KEY_USER_LEVEL, so moving through replayed levels does not change the main
    // level number.
    static constexpr const char* KEY_USER_REPLAY_LEVEL = "user_replay_level";
    static constexpr const char* KEY_USER_RATE_US = "user_rate_us";
    static constexpr const char* KEY_USER_RATE_US_COUNT = "user_rate_us_count";
    static constexpr const char* KEY_USER_RATE_US_SUBMIT_COUNT = "user_rate_us_submit_count";
    static constexpr const char* KEY_USER_WATCH_REWARD_COUNT = "user_watch_reward_count";
    static constexpr const char* KEY_USER_SHOWED_ATT = "user_showed_att";
    static constexpr const char* KEY_SHOW_ADS_COUNT = "show_ads_count";
    // These five keys and the five after them differ only in the ending "_fd". Dropping it would
    // make both groups share one set of entries, and a mark made for one would count for the
    // other.
    static constexpr const char* KEY_USER_REVENUE_SENDED_10_FD = "user_revenue_sended_10_fd";
    static constexpr const char* KEY_USER_REVENUE_SENDED_20_FD = "user_revenue_sended_20_fd";
    static constexpr const char* KEY_USER_REVENUE_SENDED_30_FD = "user_revenue_sended_30_fd";
    static constexpr const char* KEY_USER_REVENUE_SENDED_40_FD = "user_revenue_sended_40_fd";
    static constexpr const char* KEY_USER_REVENUE_SENDED_50_FD = "user_revenue_sended_50_fd";
    static constexpr const char* KEY_USER_REVENUE_SENDED_10 = "user_revenue_sended_10";
    static constexpr const char* KEY_USER_REVENUE_SENDED_20 = "user_revenue_sended_20";
    static constexpr const char* KEY_USER_REVENUE_SENDED_30 = "user_revenue_sended_30";
    static constexpr const char* KEY_USER_REVENUE_SENDED_40 = "user_revenue_sended_40";
    static constexpr const char* KEY_USER_REVENUE_SENDED_50 = "user_revenue_sended_50";
    // The stored text says "check" where the identifier says CHECKED. Keep it so, since aligning
    // the two would lose the saved value.
    static constexpr const char* KEY_USER_CHECKED_NOTIFICATION = "user_check_notification";
    static constexpr const char* KEY_USER_NOTIFICATION_OPENED = "user_notification_opened";
    // Saved as text rather than as a number; SaveData returns an empty string until one is
    // written, so a reader must handle that before parsing.
    static constexpr const char* KEY_LAST_CALL_NOTIFY_TIME = "user_last_call_notify_time";
    static constexpr const char* KEY_CHECK_NOTIFICATION_TIMES = "check_notification_times";
    static constexpr const char* KEY_USER_FCM_TOKEN = "user_fcm_token";
    static constexpr const char* KEY_REMOTE_ABTEST_CONFIG = "remote_abtest_config";

    // Fixed at compile time, so code that tests it takes the same branch for the whole run.
    static constexpr bool EncryptionPrefs = true;

    // Build settings ("" when the settings file lacks one).
    static std::string CryptoKey();
    // Levels, scenes and general data each have their own key entry, so one can be changed without
    // touching the others.
    static std::string LevelCryptoKey();
    static std::string SceneCryptoKey();
    static std::string IpUrl();
    static std::string IpApiKey();
    static std::string ServerUrl();
    static std::string ServerCryptoKey();
    // The test and remote-configuration servers each pair an address with a key of their own; take
    // both from the same pair.
    static std::string TestServer();
    static std::string RemoteConfigServer();
    static std::string TestServerCryptoKey();
    static std::string RemoteConfigServerCryptoKey();
    // The push-token collector's base address and its 32-character signing key.
    static std::string PushCollectorUrl();
    static std::string PushCryptoKey();

    // Sound names, as the audio manager finds them.
    static constexpr const char* HomeBgm = "bgm_home";
    // A sound's text cannot be derived from its identifier: TileClick is "tile_click_2" and
    // GameFailed is "gamefailed". Copy the asset's name exactly, including endings such as "_sd".
    static constexpr const char* GameBgm = "bgm_game";
    static constexpr const char* GameBgm2 = "bgm_game_2";
    static constexpr const char* AudioButton = "button";
    static constexpr const char* TileClick = "tile_click_2";
    static constexpr const char* TileClickSd2 = "tile_click_sd2";
    static constexpr const char* TileClickSd3 = "tile_click_sd3";
    static constexpr const char* TileClickSd4 = "tile_click_sd4";
    static constexpr const char* MahjongDeselect = "mahjong_deselect_sd";
    static constexpr const char* MahjongMatchSd4 = "mahjong_match_sd4";
    static constexpr const char* MahjongMatch = "mahjong_match";
    static constexpr const char* MahjongMatch2 = "mahjong_match_2";
    static constexpr const char* MahjongMatch3 = "mahjong_match_3";
    static constexpr const char* Good = "good";
    static constexpr const char* Great = "great";
    static constexpr const char* Awesome = "awesome";
    static constexpr const char* Amazing = "amazing";
    static constexpr const char* ComboTile = "combo_tile_sd";
    static constexpr const char* MapleSound1 = "maple_sound_1";
    static constexpr const char* MapleSound2 = "maple_sound_2";
    static constexpr const char* ExtraScoreRemove = "extra_score_remove";
    static constexpr const char* MahjongShow = "mahjong_show_sd";
    static constexpr const char* ShuffleUse = "shuffle_use_sd";
    static constexpr const char* Hint = "hint";
    // This is a sound name and is unrelated to GameEvent::GameFailed, which is the event number 3.
    static constexpr const char* GameFailed = "gamefailed";
    static constexpr const char* DialogShow = "dlg_show_sd";
    static constexpr const char* BombTile = "bomb_tile_sd";
    static constexpr const char* RankingBoardDown = "ranking_board_down";
    static constexpr const char* TargetCard = "target_card";
    static constexpr const char* WinSimple = "winsimple";
    static constexpr const char* Success4 = "success_4";

    static constexpr const char* MahjongPool = "MahjongPool";
    // Each constant equals the level number in its name. Levels 5 to 7 have none, so a loop from 1
    // to 8 would not match this set. The first equals the default that SaveData::GuideLevel
    // returns.
    static constexpr int GuideLevel1 = 1;
    static constexpr int GuideLevel2 = 2;
    static constexpr int GuideLevel3 = 3;
    static constexpr int GuideLevel4 = 4;
    static constexpr int GuideLevel8 = 8;
    // Plain integers, so the compiler does not stop a mix-up with other numbers. FromBack is 0,
    // which is also what a zero-initialised variable holds.
    static constexpr int FromBack = 0;
    static constexpr int FromHome = 1;
    static constexpr int FromGame = 2;
    // Shuffles and hints have separate counts, so either gift can be changed alone.
    static constexpr int InitGiveShuffleCount = 3;
    static constexpr int InitGiveHintCount = 3;
};
