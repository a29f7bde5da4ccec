#pragma once
// Validation of level records and saved caches before they drive any indexing: level files, the decoded copy of
// the current level, the attempt record and the saved board all come from outside (the package or the store).
// Each check returns "" for a sound record, else a short reason for the caller's one log line.
#include "GameScripts/Model/BoardCache.h"
#include "GameScripts/Model/LevelCache.h"
#include "GameScripts/Model/LevelInfo.h"

#include <string>

namespace GameScripts::Core::Utilities
{

class LevelCheck
{
public:
    // Grid and size limits: a tile covers two rows and two columns of the 16 x 18 half-tile grid.
    static constexpr int MaxRow = 14;
    static constexpr int MaxCol = 16;
    static constexpr int MaxLayers = 32;
    static constexpr int MaxSlots = 256;
    static constexpr int MaxSeeds = 64;

    // A level as played at `level` (the face list of that level bounds the groups). Tutorial boards
    // (guideLevel > 0) also need a picture id on every slot, as their faces are used as stored.
    static std::string CheckLevel(const Model::LevelInfo& info, int level);
    static std::string CheckLevelCache(const Model::LevelCache& cache);
    static std::string CheckBoardCache(const Model::BoardCache& cache);

private:
    // Layer keys 0..n-1 (in any order), each layer non-empty unless `allowEmpty` (a saved board keeps a layer whose
    // tiles were all matched before it was resumed as an empty list, so that the layer keys have no gap).
    template <typename Map>
    static std::string CheckLayerKeys(const Map& layers, bool allowEmpty);
};

} // namespace GameScripts::Core::Utilities
