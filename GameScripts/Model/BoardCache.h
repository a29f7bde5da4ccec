#pragma once
// The board in play, saved as JSON under "board_played_cache": every tile, matched ones included, layer by layer in
// the board's order.
#include "GameScripts/Model/CardCache.h"
#include "LumoFramework/Scripts/Tools/IntMap.h"
#include "LumoFramework/Scripts/Tools/JsonHelper.h"

#include <vector>

namespace GameScripts::Model
{

struct BoardCache
{
    int level = 0;
    bool finished = false;
    Lumo::IntMap<std::vector<CardCache>> items;

    bool operator==(const BoardCache&) const = default;

    LUMO_JSON_FIELDS(level, finished, items)
};

} // namespace GameScripts::Model
