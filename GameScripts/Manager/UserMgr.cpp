/*
 * Holds the wallet in memory and saves the whole record before sending any event, so a listener
 * that reads the getters or the store finds the new counts. Both prop calls meet in ChangeProp,
 * which takes a signed amount.
 */
#include "GameScripts/Manager/UserMgr.h"

#include "GameScripts/App/GameEvent.h"
#include "GameScripts/Data/Constants.h"
#include "GameScripts/Utilities/CPlayerPrefs.h"
#include "LumoFramework/Scripts/Framework/EventModule/EnumEventSystem.h"
#include "LumoFramework/Scripts/Tools/JsonHelper.h"

#include <optional>

void UserMgr::OnSingletonInit()
{
    TSingleton::OnSingletonInit();
    const std::string saved = CPlayerPrefs::GetString(Constants::KEY_USER_INFO, "", Constants::EncryptionPrefs);
    if (!saved.empty())
    {
        // Returning from inside leaves the stored text untouched; a missing and an unreadable
        // wallet both fall through to the reset below.
        if (std::optional<UserInfo> info = Lumo::JsonHelper::ToObject<UserInfo>(saved))
        {
            _info = *info;
            return;
        }
    }
    _info = UserInfo{};
    Save();
}

void UserMgr::AddProp(RewardType type, int count)
{
    ChangeProp(type, count);
}

void UserMgr::UseProp(RewardType type)
{
    ChangeProp(type, -1);
}

void UserMgr::ChangeProp(RewardType type, int delta)
{
    // Other reward types change no count, yet the wallet is still saved and the event sent.
    if (type == RewardType::Hint)
        _info.hint += delta;
    else if (type == RewardType::Shuffle)
        _info.shuffle += delta;
    Save();
    Lumo::EnumEventSystem::S()->Send(Mahjong::GameEvent::UpdateProp);
}

void UserMgr::AddCoins(int coins, const std::string&, bool notify)
{
    _info.coins += coins;
    Save();
    // Without notify the coins are saved silently, and the caller can send the event later through
    // NotifyUpdateCoins.
    if (notify)
        NotifyUpdateCoins();
}

void UserMgr::UseCoins(int coins, const std::string&)
{
    _info.coins += coins;
    Save();
    NotifyUpdateCoins();
}

void UserMgr::NotifyUpdateCoins()
{
    Lumo::EnumEventSystem::S()->Send(Mahjong::GameEvent::CoinsUpdate);
}

void UserMgr::Save() const
{
    CPlayerPrefs::SetString(Constants::KEY_USER_INFO, Lumo::JsonHelper::ToJson(_info), Constants::EncryptionPrefs);
}
