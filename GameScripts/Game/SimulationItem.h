#pragma once
// One tile of a simulated board. Its neighbour lists point into the board that owns every tile, so a simulated
// board never moves its tiles once they are linked.
#include <vector>

namespace MainGame::Core::Game
{

class SimulationItem
{
public:
    SimulationItem(int row, int col, int group, int layer) : row(row), col(col), group(group), layer(layer) {}

    int row;
    int col;
    int group;
    int layer;
    bool canTouch = true;

    bool matched() const { return _matched; }
    void UpdateMatched(bool matched) { _matched = matched; }
    void UpdateNearbyCards(const std::vector<SimulationItem*>& tops, const std::vector<SimulationItem*>& nearby);
    // The tiles that hold this one among their tops or side neighbours: the only ones whose free state can change
    // when this one is removed.
    void AddDependent(SimulationItem* tile) { _dependents.push_back(tile); }
    const std::vector<SimulationItem*>& dependents() const { return _dependents; }
    // The board's free rule on simulated tiles: nothing unmatched above, and the unmatched side neighbours all on
    // one side.
    void UpdateCanTouch();

private:
    bool _matched = false;
    std::vector<SimulationItem*> _tops;
    std::vector<SimulationItem*> _nearby;
    std::vector<SimulationItem*> _dependents;
};

} // namespace MainGame::Core::Game
