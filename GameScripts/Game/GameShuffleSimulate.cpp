#include "GameScripts/Game/GameShuffleSimulate.h"

#include "LumoFramework/Scripts/Tools/RandomHelper.h"

namespace MainGame::Core::Game
{

bool GameShuffleSimulate::Simulate(int maxCount)
{
    if (maxCount < 1)
        return false;
    Build();
    ReadFaces();
    for (; maxCount >= 1; --maxCount)
    {
        CreateGameBoard();
        for (int budget = _count / 2 + 6; budget > 1; --budget)
        {
            if (!DoMoveOnce(true))
                break;
            if (_count == 0)
                return true;
        }
    }
    return false;
}

void GameShuffleSimulate::Build()
{
    // The tiles and their neighbours are the same for every playout and every candidate: they are made once.
    if (_built)
        return;
    for (const auto& [key, positions] : _map)
    {
        std::vector<SimulationItem>& tiles = _items[key];
        tiles.reserve(positions.size());
        for (const GameShuffleRandom::MahjongInfo& position : positions)
        {
            tiles.emplace_back(position.row, position.col, position.group, position.layer);
            if (position.layer > _topLayer)
                _topLayer = position.layer;
        }
    }
    SimulateUtils::LinkNeighbours(_items, _topLayer);
    _built = true;
}

void GameShuffleSimulate::CreateGameBoard()
{
    // Each playout starts from all tiles unmatched again.
    _count = 0;
    for (auto& [key, tiles] : _items)
    {
        for (SimulationItem& tile : tiles)
            tile.UpdateMatched(false);
        _count += static_cast<int>(tiles.size());
    }
    SimulateUtils::UpdateCanTouch(_items);
}

void GameShuffleSimulate::ReadFaces()
{
    // Faces are listed once every layer has its tiles, so no list moves under them.
    _colorDict.clear();
    for (auto& [key, tiles] : _items)
    {
        const std::vector<GameShuffleRandom::MahjongInfo>& positions = _map.find(key)->second;
        for (size_t i = 0; i < tiles.size(); ++i)
        {
            tiles[i].group = positions[i].group;
            _colorDict[tiles[i].group].tiles.push_back(&tiles[i]);
        }
    }
    SimulateUtils::LinkFaces(_colorDict);
}

bool GameShuffleSimulate::DoMoveOnce(bool fix)
{
    std::vector<SimulationItem*> fixItems;
    if (fix)
    {
        // Each round removes at least one pair, so this ends within half the tile count.
        for (std::vector<SimulationItem*> merge = SimulateUtils::GetAllMergeItems(_colorDict); !merge.empty();
             merge = SimulateUtils::GetAllMergeItems(_colorDict))
        {
            SimulateUtils::MatchTiles(merge);
            fixItems.insert(fixItems.end(), merge.begin(), merge.end());
        }
    }
    SimulateGroup group = SimulateUtils::GetAllCanMoveItems(_colorDict, fix);
    group.fixItems = std::move(fixItems);
    _count -= static_cast<int>(group.fixItems.size());
    if (group.items.empty() && group.fixItems.empty())
        return false;
    if (!group.items.empty() && !DoMove(group, Lumo::RandomHelper::Range(0, static_cast<int>(group.items.size()))))
    {
        // The count now exceeds the tiles left and can never reach zero: the playout has already failed, so the
        // steps it would still take are skipped.
        return false;
    }
    return true;
}

bool GameShuffleSimulate::DoMove(const SimulateGroup& group, int index)
{
    // Two tiles counted whatever the choice removes (see the combined choice in SimulateUtils).
    _count -= 2;
    return SimulateUtils::MatchTiles(group.items[static_cast<size_t>(index)]) == 2;
}

} // namespace MainGame::Core::Game
