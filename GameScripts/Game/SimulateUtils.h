#pragma once
// The move rules of the simulated boards, shared by the shuffle's solvability simulation and the perfect-combo
// simulation. `items` is always the board's tiles by match id, faces in the order they were first met, linked by
// LinkFaces.
#include "GameScripts/Game/SimulateGroup.h"
#include "GameScripts/Game/SimulationItem.h"
#include "LumoFramework/Scripts/Tools/IntMap.h"

#include <vector>

namespace MainGame::Core::Game
{

using SimulationLayers = Lumo::IntMap<std::vector<SimulationItem>>;
using SimulationFaces = Lumo::IntMap<SimulationFace>;

class SimulateUtils
{
public:
    // `other` (on a higher layer) overlaps `card`.
    static bool CheckTopTile(const SimulationItem& card, const SimulationItem& other);
    // `other` (on the same layer) touches `card` side by side.
    static bool CheckNearbyCard(const SimulationItem& card, const SimulationItem& other);

    // The faces whose last two unmatched tiles are both free: both tiles of each, faces in order.
    static std::vector<SimulationItem*> GetAllMergeItems(const SimulationFaces& items);
    // Every pair of free tiles of one face. With `fix`, pairs that free nothing new are merged into one combined
    // first choice.
    static SimulateGroup GetAllCanMoveItems(const SimulationFaces& items, bool fix);
    // Whether removing `moved` would change the free tiles beyond the pair itself. `all` holds every free tile of the
    // faces that have a pair to play, and the free states must be current; they are left as they were.
    static bool CheckHasNewItem(const std::vector<SimulationItem*>& all, const std::vector<SimulationItem*>& moved);
    // (first, second), (first, third), ..., (second, third), ...
    static std::vector<std::vector<SimulationItem*>> GroupItems(const std::vector<SimulationItem*>& list);

    // Links each tile to the tiles beside it on its own layer and above it up to `topLayer` (the counts of blockers and
    // the reverse dependents lists). Every tile of the board must be in place first: the lists point at them.
    static void LinkNeighbours(SimulationLayers& layers, int topLayer);
    // Points every tile at its face and counts the faces from the tiles' current states. The faces must all be
    // listed first: the tiles keep pointers to them.
    static void LinkFaces(SimulationFaces& faces);
    // Recomputes the free state of every unmatched tile.
    static void UpdateCanTouch(SimulationLayers& layers);
    // Marks the tiles matched and recomputes the free state of the tiles that depended on them: with current free
    // states before, that is the whole board's recomputation. Returns how many tiles were not matched before.
    static int MatchTiles(const std::vector<SimulationItem*>& tiles);
};

} // namespace MainGame::Core::Game
