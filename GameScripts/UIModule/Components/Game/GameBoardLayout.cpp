// The board's grid bounds and drawing order, and its passes of the free rule over every tile.
#include "GameScripts/UIModule/Components/Game/GameBoard.h"
#include "GameScripts/Utilities/GameUtilities.h"

#include <climits>

namespace MainGame
{

using GameScripts::Core::Utilities::GameUtilities;

// Slot x counts as the row and y as the column. The limits start at opposite extremes, so the
// first slot replaces them all; at least one slot is needed for the result to be a real range.
GameScripts::Model::BoardSize GameBoard::InitBoardSize() const
{
    int minRow = INT_MAX;
    int minCol = INT_MAX;
    int maxRow = INT_MIN;
    int maxCol = INT_MIN;
    int maxLayer = INT_MIN;
    // For slots met as (layer 0, y 4), (layer 1, y 3), (layer 2, y 5), maxLayer ends at 1: the
    // third slot lies right of column 3 and is not counted.
    for (const auto& [layer, slots] : _configs)
        for (const GameScripts::Model::LevelLayer& slot : slots)
        {
            // The layer shift is balanced by the highest layer among the slots that lie at or left of every slot
            // met before them, in deal order.
            if (slot.y <= minCol)
                maxLayer = std::max(maxLayer, layer);
            minCol = std::min(minCol, slot.y);
            minRow = std::min(minRow, slot.x);
            maxCol = std::max(maxCol, slot.y);
            maxRow = std::max(maxRow, slot.x);
        }
    const Engine::Rect area = content->rect();
    return GameScripts::Model::BoardSize(area.width, area.height, minRow, maxRow, minCol, maxCol, maxLayer);
}

// Numbers each layer's tiles along the diagonals where row + column is constant, smaller rows
// first. The tile at row 2, column 3 is met at s = 5, after (0,5) and (1,4) and before (3,2). The
// counter restarts for each layer.
void GameBoard::UpdateLayersIndex()
{
    constexpr int kRows = 16;
    constexpr int kCols = 18;
    for (const auto& [layer, tiles] : _items)
    {
        int counter = 0;
        // 32 is the last diagonal of the grid: row 15 plus column 17.
        for (int s = 0; s <= 32; ++s)
            for (int row = 0; row <= s; ++row)
            {
                const int col = s - row;
                if (row >= kRows || col >= kCols)
                    continue;
                for (const auto& tile : tiles)
                {
                    if (!tile || tile->Row() != row || tile->Col() != col || tile->Layer() != layer)
                        continue;
                    // A matched tile takes no number, so the indexes of the remaining tiles have
                    // no gaps.
                    if (!tile->Merged())
                        tile->transform()->SetSiblingIndex(counter++);
                    break;
                }
            }
    }
}

void GameBoard::OnNeedUpdateLayer()
{
    UpdateLayersIndex();
}

// Looks only at the card's own layer and those above it, up to _top. Tiles go into the lists
// whether or not they are merged.
void GameBoard::InitNearbyItems(MahjongItem& card)
{
    card.CleanNearbyItems();
    ItemList top;
    ItemList nearby;
    for (int k = card.Layer(); k <= _top; ++k)
    {
        auto layer = _items.find(k);
        if (layer == _items.end())
            continue;
        for (const auto& tile : layer->second)
        {
            if (!tile)
                continue;
            if (k == card.Layer())
            {
                if (GameUtilities::IsNearbyItem(card, *tile))
                    nearby.push_back(tile);
            }
            else if (GameUtilities::IsTopItem(card, *tile))
                top.push_back(tile);
        }
    }
    card.UpdateNearbyItems(top, nearby);
}

void GameBoard::InitMahjongState()
{
    for (const auto& [layer, tiles] : _items)
        for (const auto& tile : tiles)
            if (tile)
                InitNearbyItems(*tile);
}

// Refreshes each unmatched tile's block state; it has to run again after tiles are marked merged,
// as MarkMerged does.
void GameBoard::UpdateMahjongState()
{
    for (const auto& [layer, tiles] : _items)
        for (const auto& tile : tiles)
            if (tile && !tile->Merged())
                tile->UpdateBlockState();
}

} // namespace MainGame
