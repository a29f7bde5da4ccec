/*
 * Derives the whole layout from one scale: the constructor counts the tiles across the grid's
 * bounds, takes the tighter of the two fits and solves for the origin, and GetTilePosition then
 * only adds steps of half a tile and one shift per layer.
 */
#include "GameScripts/Model/BoardSize.h"

#include "GameScripts/Manager/LevelMgr.h"

#include <algorithm>

namespace GameScripts::Model
{

namespace
{

constexpr float kTileWidth = 242;
constexpr float kTileHeight = 298;
constexpr float kMaxScale = 0.85f;

// Tiles across a span of half-tile cells: a tile covers two cells, and an odd span needs one more.
int TileCount(int span)
{
    // Span 0 gives 1 tile, span 4 gives 3, and span 5 gives 4.
    return span / 2 + 1 + (span % 2 != 0 ? 1 : 0);
}

} // namespace

BoardSize::BoardSize(float maxWidth, float maxHeight, int minRow, int maxRow, int minCol, int maxCol, int maxLayer)
{
    const int colSpan = maxCol - minCol;
    const int rowSpan = maxRow - minRow;
    const int cols = TileCount(colSpan);
    const int rows = TileCount(rowSpan);
    const float byHeight = (maxHeight / kTileHeight) / static_cast<float>(rows);
    // Reserves room for the layers' sideways shift: with maxLayer 2, 63 units are taken off the
    // width first.
    const float byWidth = ((maxWidth - 21 - 21 * static_cast<float>(maxLayer)) / kTileWidth) / static_cast<float>(cols);
    scale = std::min(std::min(byHeight, byWidth), kMaxScale);
    width = kTileWidth * scale;
    height = kTileHeight * scale;
    offsetX = 22 * scale;
    offsetY = 28 * scale;
    offsetStartX = 21 * static_cast<float>(maxLayer) * scale - 10.5f * scale;
    // For columns 0 to 4 this gives x = -width, so column 4 lands at +width and the outline is
    // centred before the layer shifts.
    x = width / 2 - (width / 2 * static_cast<float>(colSpan + 2)) / 2 - width * static_cast<float>(minCol) / 2;
    y = (height / 2 * static_cast<float>(rowSpan + 2)) / 2 - height / 2 + height * static_cast<float>(minRow) / 2;
    middle = (minCol + maxCol) / 2;
    if (MainGame::Manager::LevelMgr::S()->IsGuideLevel())
        y -= 100;
}

Engine::Vector3 BoardSize::GetTilePosition(int row, int col, float layer) const
{
    return {x + static_cast<float>(col) * width / 2 + offsetStartX - offsetX * layer,
            y - static_cast<float>(row) * height / 2 + offsetY * layer, 0};
}

} // namespace GameScripts::Model
