#pragma once
// The snapshot of the live board that the shuffle search and the perfect-combo simulation read: one entry per tile
// of the board's tile map, in its order, so that a TileRef of the snapshot is the same place in the board's lists.
#include "Engine/Core/Ref.h"
#include "GameScripts/Game/BoardSnapshot.h"
#include "LumoFramework/Scripts/Tools/IntMap.h"

#include <vector>

namespace MainGame
{
class MahjongItem;
}

namespace MainGame::Core::Game
{

class TileSnapshots
{
public:
    // A tile whose object is gone counts as matched: it takes no part, and the indices still line up.
    static BoardSnapshot Of(const Lumo::IntMap<std::vector<Engine::Ref<MahjongItem>>>& items);
};

} // namespace MainGame::Core::Game
