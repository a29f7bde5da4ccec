#pragma once
// Part of the seed colour records, kept for the level format; the game neither reads nor writes them.
#include "LumoFramework/Scripts/Tools/JsonHelper.h"

namespace GameScripts::Model
{

struct SeedColorLayer
{
    int start = 0;
    int end = 0;
    int color = 0;

    LUMO_JSON_FIELDS(start, end, color)
};

} // namespace GameScripts::Model
