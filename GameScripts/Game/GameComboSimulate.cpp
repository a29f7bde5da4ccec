/*
 * Plays random pairs on a private copy of the unmatched tiles, rebuilt from the snapshot before
 * each playout, until a playout empties it. The moves are kept as pointers into that copy, so they
 * hold only until the next rebuild. Reading the steps turns each pointer back into a place in the
 * snapshot by layer, row and column.
 */
#include "GameScripts/Game/GameComboSimulate.h"

#include "LumoFramework/Scripts/Tools/RandomHelper.h"

namespace MainGame::Core::Game
{

namespace
{

constexpr size_t kPerfectPairs = 5;

} // namespace

bool GameComboSimulate::Simulate(int maxCount)
{
    for (; maxCount >= 1; --maxCount)
    {
        CreateGameBoard();
        _steps.clear();
        // Ten tiles give a budget of 11 and so up to ten steps, while five pairs clear them: a
        // playout ends on a cleared board or a lack of pairs before the budget runs out. A board
        // that starts empty offers no pair and yields false.
        for (int budget = _count / 2 + 6; budget > 1; --budget)
        {
            const SimulateGroup group = SimulateUtils::GetAllCanMoveItems(_colorDict, false);
            if (group.items.empty())
                break;
            const auto& pair =
                group.items[static_cast<size_t>(Lumo::RandomHelper::Range(0, static_cast<int>(group.items.size())))];
            _count -= 2;
            SimulateUtils::MatchTiles(pair);
            _steps.push_back({pair[0], pair[1]});
            if (_count == 0)
                return true;
        }
    }
    return false;
}

void GameComboSimulate::CreateGameBoard()
{
    _count = 0;
    _items.clear();
    _colorDict.clear();
    for (const auto& [key, tiles] : _map)
    {
        std::vector<SimulationItem>& items = _items[key];
        for (const TileSnapshot& tile : tiles)
        {
            if (tile.matched)
                continue;
            items.emplace_back(tile.row, tile.col, tile.id, tile.layer);
            if (tile.layer > _topLayer)
                _topLayer = tile.layer;
            ++_count;
        }
    }
    // Tile addresses are taken only after every layer is filled, because a growing vector may move
    // its tiles.
    for (auto& [key, items] : _items)
    {
        for (SimulationItem& item : items)
            _colorDict[item.group].tiles.push_back(&item);
    }
    SimulateUtils::LinkFaces(_colorDict);
    SimulateUtils::LinkNeighbours(_items, _topLayer);
    SimulateUtils::UpdateCanTouch(_items);
}

std::vector<std::array<TileRef, 2>> GameComboSimulate::GetStep(bool debug) const
{
    std::vector<std::array<TileRef, 2>> steps;
    if (_steps.size() != kPerfectPairs && !debug)
        return steps;
    for (const auto& [first, second] : _steps)
    {
        std::array<TileRef, 2> pair;
        if (FindTile(*first, pair[0]) && FindTile(*second, pair[1]))
            steps.push_back(pair);
    }
    return steps;
}

bool GameComboSimulate::FindTile(const SimulationItem& item, TileRef& found) const
{
    auto layer = _map.find(item.layer);
    if (layer == _map.end())
        return false;
    for (size_t i = 0; i < layer->second.size(); ++i)
    {
        const TileSnapshot& tile = layer->second[i];
        if (tile.row == item.row && tile.col == item.col)
        {
            // The index counts matched tiles too, so it fits the snapshot's list and not the
            // shorter one in _items.
            found = {item.layer, static_cast<int>(i)};
            return true;
        }
    }
    return false;
}

} // namespace MainGame::Core::Game
