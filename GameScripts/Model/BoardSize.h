#pragma once
// The board's geometry: one tile scale that fits the grid's bounds into the board area, and the local position of
// a tile at (row, column, layer). A tile at scale 1 is 242 x 298 units; higher layers shift up and to the left, and
// the whole board shifts right to balance that. x grows to the right and y upward; the grid's outline is centred
// on the board area's origin (lower on the two tutorial boards of level 1).
#include "Engine/Math/Vector3.h"

namespace GameScripts::Model
{

class BoardSize
{
public:
    float x = 0;
    float y = 0;
    float scale = 0;
    float width = 0;
    float height = 0;
    float offsetX = 0;
    float offsetY = 0;
    float offsetStartX = 0;
    int middle = 0;

    BoardSize(float maxWidth, float maxHeight, int minRow, int maxRow, int minCol, int maxCol, int maxLayer);

    Engine::Vector3 GetTilePosition(int row, int col, float layer) const;
};

} // namespace GameScripts::Model
