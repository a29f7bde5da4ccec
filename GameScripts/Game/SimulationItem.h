#pragma once
// One tile of a simulated board. Its neighbour lists point into the board that owns every tile, so a simulated
// board never moves its tiles once they are linked.
#include <vector>

namespace MainGame::Core::Game
{

class SimulationItem;

// The tiles of one face with their counts, which the tiles keep current as they are matched or freed: the move
// rules read the counts instead of scanning the board at every step.
struct SimulationFace
{
    std::vector<SimulationItem*> tiles;
    int unmatched = 0;
    // Unmatched tiles that are free.
    int free = 0;
};

class SimulationItem
{
public:
    SimulationItem(int row, int col, int group, int layer) : row(row), col(col), group(group), layer(layer) {}

    int row;
    int col;
    int group;
    int layer;

    bool canTouch() const { return _canTouch; }
    void SetCanTouch(bool canTouch);
    bool matched() const { return _matched; }
    void UpdateMatched(bool matched);
    // The face whose counts this tile keeps; set once the board's faces no longer move (SimulateUtils::LinkFaces).
    void SetFace(SimulationFace* face) { _face = face; }
    SimulationFace* face() const { return _face; }
    void UpdateNearbyCards(const std::vector<SimulationItem*>& tops, const std::vector<SimulationItem*>& nearby);
    // The tiles that hold this one among their tops or side neighbours: the only ones whose free state can change
    // when this one is removed.
    void AddDependent(SimulationItem* tile) { _dependents.push_back(tile); }
    const std::vector<SimulationItem*>& dependents() const { return _dependents; }
    // The board's free rule on simulated tiles: nothing unmatched above, and the unmatched side neighbours all on
    // one side.
    void UpdateCanTouch();

private:
    bool _canTouch = true;
    bool _matched = false;
    SimulationFace* _face = nullptr;
    std::vector<SimulationItem*> _tops;
    std::vector<SimulationItem*> _nearby;
    std::vector<SimulationItem*> _dependents;
};

} // namespace MainGame::Core::Game
