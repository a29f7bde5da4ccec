#pragma once
// One tile of a simulated board. Its neighbour lists point into the board that owns every tile, so a simulated
// board never moves its tiles once they are linked.
#include <cstddef>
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
    // Counts the unmatched tiles above and beside this one and registers this one as their dependent, so that
    // they keep the counts as they are matched.
    void UpdateNearbyCards(const std::vector<SimulationItem*>& tops, const std::vector<SimulationItem*>& nearby);
    // The tiles that hold this one among their tops or side neighbours: the only ones whose free state can change
    // when this one is removed.
    const std::vector<SimulationItem*>& dependents() const { return _dependents; }
    // The board's free rule on simulated tiles: nothing unmatched above, and the unmatched side neighbours all on
    // one side. The free state changes only here, so it can lag behind the matches until it is called.
    void UpdateCanTouch() { SetCanTouch(_blockers[Top] == 0 && (_blockers[Left] == 0 || _blockers[Right] == 0)); }

private:
    enum Side : unsigned char
    {
        Top,
        Left,
        Right
    };

    bool _canTouch = true;
    bool _matched = false;
    SimulationFace* _face = nullptr;
    // Unmatched tiles above, on the left and on the right.
    int _blockers[3] = {0, 0, 0};
    std::vector<SimulationItem*> _dependents;
    // Where this tile lies for each dependent.
    std::vector<Side> _sides;
};

} // namespace MainGame::Core::Game
