#pragma once
// Small boards for the shuffle and simulation tests, written tile by tile; layers keep the order of their first tile.
#include "GameScripts/Game/BoardSnapshot.h"

#include <initializer_list>
#include <map>
#include <vector>

namespace BoardFixture
{

using MainGame::Core::Game::BoardSnapshot;
using MainGame::Core::Game::TileSnapshot;

inline TileSnapshot Tile(int layer, int row, int col, int id, bool back = false, bool matched = false)
{
    return {layer, row, col, id, back, matched};
}

inline BoardSnapshot Board(std::initializer_list<TileSnapshot> tiles)
{
    BoardSnapshot board;
    for (const TileSnapshot& tile : tiles)
        board[tile.layer].push_back(tile);
    return board;
}

// `count` tiles on layer 0, far enough apart that none touches another; faces in pairs 1, 1, 2, 2, ...
inline BoardSnapshot Apart(int count)
{
    BoardSnapshot board;
    for (int i = 0; i < count; ++i)
        board[0].push_back({0, 0, 4 * i, i / 2 + 1, false, false});
    return board;
}

// The match ids of the board's unmatched tiles, counted.
inline std::map<int, int> FaceCounts(const BoardSnapshot& board)
{
    std::map<int, int> counts;
    for (const auto& [key, tiles] : board)
    {
        for (const TileSnapshot& tile : tiles)
        {
            if (!tile.matched)
                ++counts[tile.id];
        }
    }
    return counts;
}

inline std::map<int, int> Counted(const std::vector<int>& ids)
{
    std::map<int, int> counts;
    for (int id : ids)
        ++counts[id];
    return counts;
}

// A pyramid of `layers` layers on a brick-free lattice: layer k is a (size - k) x (size - k) block of whole tiles
// offset by one half-tile down and right, so every upper tile covers four below. Faces in pairs.
inline BoardSnapshot Pyramid(int size, int layers)
{
    BoardSnapshot board;
    int face = 0;
    int placed = 0;
    for (int k = 0; k < layers; ++k)
    {
        std::vector<TileSnapshot>& tiles = board[k];
        for (int r = 0; r < size - k; ++r)
        {
            for (int c = 0; c < size - k; ++c)
            {
                tiles.push_back({k, 2 * r + k, 2 * c + k, face % 36 + 1, false, false});
                if (++placed % 2 == 0)
                    ++face;
            }
        }
    }
    return board;
}

} // namespace BoardFixture
