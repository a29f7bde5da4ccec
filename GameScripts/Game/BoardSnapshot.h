#pragma once
// What the shuffle search and the simulations read of a board: a plain copy of each tile's place, match id and
// face-down and matched state, in the board's order (layers in map order, tiles in list order, matched tiles
// included). A search on a worker thread reads only such a copy, never the live tiles.
#include "LumoFramework/Scripts/Tools/IntMap.h"

#include <vector>

namespace MainGame::Core::Game
{

struct TileSnapshot
{
    int layer = 0;
    int row = 0;
    int col = 0;
    int id = 0; // match id: the bonus pictures already folded into their groups
    bool back = false;
    bool matched = false;

    bool operator==(const TileSnapshot&) const = default;
};

// Layer key to that layer's tiles.
using BoardSnapshot = Lumo::IntMap<std::vector<TileSnapshot>>;

// A grid place (the face-down places a shuffle hands back).
struct TilePlace
{
    int row = 0;
    int col = 0;
    int layer = 0;

    bool operator==(const TilePlace&) const = default;
};

// A tile of the snapshot by its layer key and its index in that layer's list.
struct TileRef
{
    int layer = 0;
    int index = 0;

    bool operator==(const TileRef&) const = default;
};

} // namespace MainGame::Core::Game
