/*
 * Ties each shared value to one key and one default, so that its readers agree on what an unsaved
 * value means. Getters go to the store on every call and keep no copy, so a value set in one place
 * is seen by the next read elsewhere. Setters store what they are given without checking its
 * range.
 */
#include "GameScripts/Data/SaveData.h"

#include "GameScripts/Data/Constants.h"
#include "GameScripts/Utilities/CPlayerPrefs.h"

// Levels count from 1, so the default is the first level and not 0.
int SaveData::GameLevel()
{
    return CPlayerPrefs::GetInt(Constants::KEY_USER_LEVEL, 1);
}

void SaveData::SetGameLevel(int value)
{
    CPlayerPrefs::SetInt(Constants::KEY_USER_LEVEL, value);
}

int SaveData::GameRePlayLevel()
{
    return CPlayerPrefs::GetInt(Constants::KEY_USER_REPLAY_LEVEL, 1);
}

void SaveData::SetGameRePlayLevel(int value)
{
    CPlayerPrefs::SetInt(Constants::KEY_USER_REPLAY_LEVEL, value);
}

int SaveData::GuideLevel()
{
    return CPlayerPrefs::GetInt(Constants::KEY_USER_GUIDE_LEVEL, 1);
}

void SaveData::SetGuideLevel(int value)
{
    CPlayerPrefs::SetInt(Constants::KEY_USER_GUIDE_LEVEL, value);
}

// On until the player turns it off: a missing entry reads as true.
bool SaveData::Vibration()
{
    return CPlayerPrefs::GetBool(Constants::KEY_USER_VIBRATION, true);
}

void SaveData::SetVibration(bool value)
{
    CPlayerPrefs::SetBool(Constants::KEY_USER_VIBRATION, value);
}

// An empty string means nothing has been cached yet.
std::string SaveData::IpInfo()
{
    return CPlayerPrefs::GetString(Constants::KEY_USER_IP_INFO_CACHE, "");
}

void SaveData::SetIpInfo(const std::string& value)
{
    CPlayerPrefs::SetString(Constants::KEY_USER_IP_INFO_CACHE, value);
}

int SaveData::WatchRewardAdCount()
{
    return CPlayerPrefs::GetInt(Constants::KEY_USER_WATCH_REWARD_COUNT, 0);
}

// Stores a total, not an increment. To count one more, read first: 4 becomes 5 through
// SetWatchRewardAdCount(WatchRewardAdCount() + 1).
void SaveData::SetWatchRewardAdCount(int value)
{
    CPlayerPrefs::SetInt(Constants::KEY_USER_WATCH_REWARD_COUNT, value);
}

bool SaveData::UserNotificationOpened()
{
    // This default reports notifications as opened before anything has been saved.
    return CPlayerPrefs::GetBool(Constants::KEY_USER_NOTIFICATION_OPENED, true);
}

void SaveData::SetUserNotificationOpened(bool value)
{
    CPlayerPrefs::SetBool(Constants::KEY_USER_NOTIFICATION_OPENED, value);
}

std::string SaveData::FCMToken()
{
    return CPlayerPrefs::GetString(Constants::KEY_USER_FCM_TOKEN, "");
}

void SaveData::SetFCMToken(const std::string& value)
{
    CPlayerPrefs::SetString(Constants::KEY_USER_FCM_TOKEN, value);
}

std::string SaveData::LastCallTime()
{
    return CPlayerPrefs::GetString(Constants::KEY_LAST_CALL_NOTIFY_TIME, "");
}

void SaveData::SetLastCallTime(const std::string& value)
{
    CPlayerPrefs::SetString(Constants::KEY_LAST_CALL_NOTIFY_TIME, value);
}
