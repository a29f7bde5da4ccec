#pragma once
// Typed accessors of the saved values that several subsystems share; each is one key of the encrypted store
// (CPlayerPrefs, encryption on), read with its default and written at once.
#include <string>

class SaveData
{
public:
    static int GameLevel();
    static void SetGameLevel(int value);
    static int GameRePlayLevel();
    static void SetGameRePlayLevel(int value);
    static int GuideLevel();
    static void SetGuideLevel(int value);
    static bool Vibration();
    static void SetVibration(bool value);
    static std::string IpInfo();
    static void SetIpInfo(const std::string& value);
    static int WatchRewardAdCount();
    static void SetWatchRewardAdCount(int value);
    static bool UserNotificationOpened();
    static void SetUserNotificationOpened(bool value);
    static std::string FCMToken();
    static void SetFCMToken(const std::string& value);
    static std::string LastCallTime();
    static void SetLastCallTime(const std::string& value);
};
