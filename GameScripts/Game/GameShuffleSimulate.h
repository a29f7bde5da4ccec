#pragma once
// Whether a simulated player clears a candidate deal of the shuffle search: random playouts that first remove
// every face whose last two tiles are both free, then play one of the free pairs, until the board is empty, no
// move is left or the move budget is spent. Runs on its caller's thread and owns everything but the candidate's
// positions, which it only reads; draws from the shared RandomHelper. The positions' geometry is linked once: a
// search plays every candidate dealt on the same positions through one simulation.
#include "GameScripts/Game/GameShuffleRandom.h"
#include "GameScripts/Game/SimulateUtils.h"

namespace MainGame::Core::Game
{

class GameShuffleSimulate
{
public:
    explicit GameShuffleSimulate(const GameShuffleRandom::PositionMap& map) : _map(map) {}

    // True when one of at most `maxCount` playouts clears the board, with the faces the positions hold now. Returns
    // when it is done; the search awaits nothing else on its worker.
    bool Simulate(int maxCount);

private:
    void Build();
    // The faces of the positions, taken again for each candidate.
    void ReadFaces();
    void CreateGameBoard();
    // False when nothing was done, or when the move removed more tiles than it counted (the playout cannot end well).
    bool DoMoveOnce(bool fix);
    // Whether the choice removed exactly the two tiles it counts.
    bool DoMove(const SimulateGroup& group, int index);

    const GameShuffleRandom::PositionMap& _map;
    SimulationLayers _items;
    SimulationFaces _colorDict;
    int _count = 0;
    int _topLayer = 0;
    bool _built = false;
};

} // namespace MainGame::Core::Game
