/*
 * Copies the board's tile map into plain values, keeping keys and list order, so that simulations
 * can work without the tile objects.
 */
#include "GameScripts/Game/TileSnapshots.h"

#include "GameScripts/UIModule/Components/Game/MahjongItem.h"

namespace MainGame::Core::Game
{

BoardSnapshot TileSnapshots::Of(const Lumo::IntMap<std::vector<Engine::Ref<MahjongItem>>>& items)
{
    BoardSnapshot snapshot;
    for (const auto& [key, tiles] : items)
    {
        std::vector<TileSnapshot>& layer = snapshot[key];
        layer.reserve(tiles.size());
        for (const Engine::Ref<MahjongItem>& tile : tiles)
        {
            if (!tile)
            {
                // Skipping the entry would shift later indices: with a gone tile at index 2, the
                // tile at index 3 would land at 2.
                layer.push_back({key, 0, 0, 0, false, true});
                continue;
            }
            layer.push_back({tile->Layer(), tile->Row(), tile->Col(), tile->Id(), tile->IsBack(), tile->Merged()});
        }
    }
    return snapshot;
}

} // namespace MainGame::Core::Game
