#pragma once
// One level as stored in its file: the seed entries and the slots of each layer (layer keys from 0 upward). The
// order of `layers` is the dealing order, so it is an insertion-ordered map.
#include "GameScripts/Model/LevelLayer.h"
#include "GameScripts/Model/LevelSeed.h"
#include "LumoFramework/Scripts/Tools/IntMap.h"
#include "LumoFramework/Scripts/Tools/JsonHelper.h"

#include <vector>

namespace GameScripts::Model
{

using LevelLayers = Lumo::IntMap<std::vector<LevelLayer>>;

struct LevelInfo
{
    int level = 0;
    int guideLevel = 0;
    int real = 0;
    int count = 0;
    std::vector<LevelSeed> seeds;
    LevelLayers layers;

    // The number of slots over all layers.
    int SlotCount() const
    {
        int slots = 0;
        for (const auto& [key, list] : layers)
            slots += static_cast<int>(list.size());
        return slots;
    }

    bool operator==(const LevelInfo&) const = default;

    LUMO_JSON_FIELDS(level, guideLevel, real, count, seeds, layers)
};

} // namespace GameScripts::Model
