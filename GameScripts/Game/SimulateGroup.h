#pragma once
// The moves one simulation step found: the choices (each the list of tiles it removes), the tiles removed
// automatically before the choice, and how many faces had a free pair.
#include "GameScripts/Game/SimulationItem.h"

#include <vector>

namespace MainGame::Core::Game
{

struct SimulateGroup
{
    int id = 0;
    std::vector<std::vector<SimulationItem*>> items;
    std::vector<SimulationItem*> fixItems;
    // Faces with at least two free tiles; a face with exactly four free tiles counts twice.
    int groups = 0;

    int GetCount() const { return fixItems.empty() ? groups : static_cast<int>(fixItems.size()) / 2 + groups; }
};

} // namespace MainGame::Core::Game
