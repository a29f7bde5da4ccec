#pragma once
// The current attempt at the current level, saved as JSON under "user_level_cache".
#include "LumoFramework/Scripts/Tools/JsonHelper.h"

namespace GameScripts::Model
{

struct LevelCache
{
    int level = 0;
    int seed = 0;
    int score = 0;
    float time = 0.0f;
    int guideLayer = -1;
    bool guide = false;
    int shuffle = 0;
    int hint = 0;

    bool operator==(const LevelCache&) const = default;

    LUMO_JSON_FIELDS(level, seed, score, time, guideLayer, guide, shuffle, hint)
};

} // namespace GameScripts::Model
