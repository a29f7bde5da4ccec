#pragma once
// The player's prop wallet, saved as the JSON object {"coins":..,"shuffle":..,"hint":..} under "user_info".
#include "LumoFramework/Scripts/Tools/JsonHelper.h"

struct UserInfo
{
    int coins = 0;
    int shuffle = 0;
    int hint = 0;

    LUMO_JSON_FIELDS(coins, shuffle, hint)
};
