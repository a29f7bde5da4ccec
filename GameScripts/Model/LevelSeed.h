#pragma once
// One face layout of a level: the abstract groups (only their keys and order are read) and one group key per slot in
// dealing order; `seed` seeds the shuffle search while this layout is in play.
#include "LumoFramework/Scripts/Tools/IntMap.h"
#include "LumoFramework/Scripts/Tools/JsonHelper.h"

#include <vector>

namespace GameScripts::Model
{

struct LevelSeed
{
    int seed = 0;
    Lumo::IntMap<int> groups;
    std::vector<int> ids;

    bool operator==(const LevelSeed&) const = default;

    LUMO_JSON_FIELDS(seed, groups, ids)
};

} // namespace GameScripts::Model
