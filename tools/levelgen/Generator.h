#pragma once
// Builds one level from the master seed: the difficulty curve picks the family, size, layers, groups and face-down
// count; every seed entry's ids come from reverse filling (remove two slots that are both free, give them one
// group, repeat) and are then proven by the exact solver. Levels are independent, so any thread may build any level.
#include "GameScripts/Model/LevelInfo.h"

#include <cstdint>
#include <optional>
#include <string>

namespace LevelGen
{

struct BuiltLevel
{
    GameScripts::Model::LevelInfo info;
    int backCount = 0;
    std::string family;
    std::uint64_t nodes = 0; // solver nodes over all seeds
};

class Generator
{
public:
    static constexpr int LevelCount = 1200;
    static constexpr int SeedsPerLevel = 3;
    // A seed the solver cannot prove within BuildBudget nodes is replaced; the check allows NodeBudget.
    static constexpr std::uint64_t BuildBudget = 100'000;
    static constexpr std::uint64_t NodeBudget = 2'000'000;

    // Nullopt when no layout of the planned family yields provable seeds (the build must then fail).
    static std::optional<BuiltLevel> Build(int level, std::uint64_t masterSeed);
    // The two tutorial boards (step 1 and 2): faces and face-down flags as stored, guided pairs free in order.
    static GameScripts::Model::LevelInfo Tutorial(int step);
};

} // namespace LevelGen
