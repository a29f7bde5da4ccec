#pragma once
// The player's prop wallet (UserInfo), loaded when the singleton is made and written whole as JSON under
// "user_info" after every change, so the saved text always equals the wallet. Prop changes send
// GameEvent::UpdateProp, coin changes GameEvent::CoinsUpdate, on the framework's bus without parameters.
//
// Decisions:
// - A saved wallet that does not parse (or reads as JSON null) is replaced by a new empty wallet, as a missing one
//   is, and that wallet is saved at once.
// - UseProp does not check the count: callers check first, and a count may go below zero.
// - UseCoins adds its amount like AddCoins; nothing in the game calls either.
// Main thread only.
#include "GameScripts/Data/RewardType.h"
#include "GameScripts/Model/UserInfo.h"
#include "LumoFramework/Scripts/Framework/SingletonModule/TSingleton.h"

#include <string>

class UserMgr : public Lumo::TSingleton<UserMgr>
{
public:
    int Shuffle() const { return _info.shuffle; }
    int Hint() const { return _info.hint; }
    int Coins() const { return _info.coins; }

    void OnSingletonInit() override;
    void AddProp(RewardType type, int count);
    void UseProp(RewardType type);
    void AddCoins(int coins, const std::string& source, bool notify);
    void UseCoins(int coins, const std::string& way);
    void NotifyUpdateCoins();

private:
    void ChangeProp(RewardType type, int delta);
    void Save() const;

    UserInfo _info;
};
