#pragma once
// One tile of a saved board: its picture id, place, and whether it is matched or face down.
#include "LumoFramework/Scripts/Tools/JsonHelper.h"

namespace GameScripts::Model
{

struct CardCache
{
    int id = 0;
    int row = 0;
    int col = 0;
    int layer = 0;
    bool merged = false;
    bool back = false;

    bool operator==(const CardCache&) const = default;

    LUMO_JSON_FIELDS(id, row, col, layer, merged, back)
};

} // namespace GameScripts::Model
