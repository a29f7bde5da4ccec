/*
 * Keeps blocker counts and face counts in step as tiles are matched or freed, each change moving
 * them by one instead of rescanning the board.
 */
#include "GameScripts/Game/SimulationItem.h"

namespace MainGame::Core::Game
{

void SimulationItem::SetCanTouch(bool canTouch)
{
    if (canTouch == _canTouch)
        return;
    _canTouch = canTouch;
    // A matched tile has already left the face's free count, so a later change of its free state
    // must not move that count again.
    if (_face && !_matched)
        _face->free += canTouch ? 1 : -1;
}

void SimulationItem::UpdateMatched(bool matched)
{
    if (matched == _matched)
        return;
    _matched = matched;
    const int step = matched ? -1 : 1;
    for (std::size_t i = 0; i < _dependents.size(); ++i)
        _dependents[i]->_blockers[_sides[i]] += step;
    if (!_face)
        return;
    _face->unmatched += step;
    if (_canTouch)
        _face->free += step;
}

void SimulationItem::UpdateNearbyCards(const std::vector<SimulationItem*>& tops,
                                       const std::vector<SimulationItem*>& nearby)
{
    auto add = [this](SimulationItem* other, Side side)
    {
        other->_dependents.push_back(this);
        other->_sides.push_back(side);
        _blockers[side] += other->matched() ? 0 : 1;
    };
    for (SimulationItem* top : tops)
        add(top, Top);
    // Beside a tile at col 4, a neighbour at col 6 counts as Right and one at col 2 as Left.
    for (SimulationItem* side : nearby)
        add(side, side->col > col ? Right : Left);
}

} // namespace MainGame::Core::Game
