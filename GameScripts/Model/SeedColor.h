#pragma once
// Seed colour ranges of the level format; the game neither reads nor writes them.
#include "GameScripts/Model/SeedColorLayer.h"
#include "LumoFramework/Scripts/Tools/JsonHelper.h"

#include <vector>

namespace GameScripts::Model
{

struct SeedColor
{
    int start = 0;
    int end = 0;
    std::vector<SeedColorLayer> layers;

    LUMO_JSON_FIELDS(start, end, layers)
};

} // namespace GameScripts::Model
