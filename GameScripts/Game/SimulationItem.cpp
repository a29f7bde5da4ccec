#include "GameScripts/Game/SimulationItem.h"

namespace MainGame::Core::Game
{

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
        canTouch = true;
        return;
    }
    for (const SimulationItem* top : _tops)
    {
        if (!top->matched())
        {
            canTouch = false;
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
    canTouch = allRight || noneRight;
}

} // namespace MainGame::Core::Game
