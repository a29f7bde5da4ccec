#include "GameScripts/Game/SimulationItem.h"

namespace MainGame::Core::Game
{

void SimulationItem::SetCanTouch(bool canTouch)
{
    if (canTouch == _canTouch)
        return;
    _canTouch = canTouch;
    if (_face && !_matched)
        _face->free += canTouch ? 1 : -1;
}

void SimulationItem::UpdateMatched(bool matched)
{
    if (matched == _matched)
        return;
    _matched = matched;
    if (!_face)
        return;
    const int step = matched ? -1 : 1;
    _face->unmatched += step;
    if (_canTouch)
        _face->free += step;
}

void SimulationItem::UpdateNearbyCards(const std::vector<SimulationItem*>& tops,
                                       const std::vector<SimulationItem*>& nearby)
{
    _tops = tops;
    _nearby = nearby;
}

void SimulationItem::UpdateCanTouch()
{
    if (_tops.empty() && _nearby.empty())
    {
        SetCanTouch(true);
        return;
    }
    for (const SimulationItem* top : _tops)
    {
        if (!top->matched())
        {
            SetCanTouch(false);
            return;
        }
    }
    bool allRight = true;
    bool noneRight = true;
    for (const SimulationItem* side : _nearby)
    {
        if (side->matched())
            continue;
        if (side->col > col)
            noneRight = false;
        else
            allRight = false;
    }
    SetCanTouch(allRight || noneRight);
}

} // namespace MainGame::Core::Game
