#pragma once
// Whether the tiles left on the board can be cleared in straight matches (the perfect-combo finish): random
// playouts over every free pair, without the automatic removal and without merging moves. Main thread; reads a
// snapshot of the live board and draws from the shared RandomHelper.
#include "GameScripts/Game/BoardSnapshot.h"
#include "GameScripts/Game/SimulateUtils.h"

#include <array>
#include <vector>

namespace MainGame::Core::Game
{

class GameComboSimulate
{
public:
    explicit GameComboSimulate(const BoardSnapshot& map) : _map(map) {}

    // True when one of at most `maxCount` playouts clears the board.
    bool Simulate(int maxCount);
    // The pairs of the last playout in play order, as tiles of the snapshot, when it recorded exactly five pairs or
    // `debug` is set; otherwise none.
    std::vector<std::array<TileRef, 2>> GetStep(bool debug) const;

private:
    void CreateGameBoard();
    bool FindTile(const SimulationItem& item, TileRef& found) const;

    const BoardSnapshot& _map;
    SimulationLayers _items;
    SimulationFaces _colorDict;
    std::vector<std::array<const SimulationItem*, 2>> _steps;
    int _count = 0;
    int _topLayer = 0;
};

} // namespace MainGame::Core::Game
