#pragma once
// One tile slot of a level: its place on the half-tile grid (x the row, y the column) and, once dealt, its face and
// whether it starts face down.
#include "LumoFramework/Scripts/Tools/JsonHelper.h"

namespace GameScripts::Model
{

struct LevelLayer
{
    int x = 0;
    int y = 0;
    int group = 0;
    bool back = false;

    LevelLayer() = default;
    LevelLayer(int row, int col, int face) : x(row), y(col), group(face) {}

    bool operator==(const LevelLayer&) const = default;

    LUMO_JSON_FIELDS(x, y, group, back)
};

} // namespace GameScripts::Model
