/*
 * Checks loaded level data, level progress and saved boards against fixed limits before they are
 * used. Each check returns the reason for the first rule broken, or an empty string when all of
 * them hold. CheckLevel and CheckBoardCache both begin with CheckLayerKeys and then walk the
 * layers, CheckLevel going on to hand each seed to CheckSeed. Nothing is changed or repaired.
 */
#include "GameScripts/Utilities/LevelCheck.h"

#include "GameScripts/Utilities/LevelFaces.h"

#include <cmath>
#include <vector>

namespace GameScripts::Core::Utilities
{

namespace
{

bool InGrid(int row, int col)
{
    return row >= 0 && row <= LevelCheck::MaxRow && col >= 0 && col <= LevelCheck::MaxCol;
}

// A seed must have between one group and as many as the level has faces, one id for each slot, and
// ids that all occur among its groups. The length is compared before the ids are looked up.
std::string CheckSeed(const Model::LevelSeed& seed, int slots, int faces)
{
    if (seed.groups.empty())
        return "a seed without groups";
    if (static_cast<int>(seed.groups.size()) > faces)
        return "more groups than the " + std::to_string(faces) + " faces of the level";
    if (static_cast<int>(seed.ids.size()) != slots)
        return "ids length " + std::to_string(seed.ids.size()) + " differs from the " + std::to_string(slots) +
               " slots";
    for (int id : seed.ids)
    {
        if (!seed.groups.contains(id))
            return "id " + std::to_string(id) + " is no group";
    }
    return "";
}

} // namespace

// Proves that the keys are exactly 0 to n - 1 in any order: n keys that are all in range and all
// different leave no gap. Keys 0, 1 and 3 fail because 3 is not below the count of 3. allowEmpty
// decides only whether a layer's list may be empty, not whether the map may be.
template <typename Map>
std::string LevelCheck::CheckLayerKeys(const Map& layers, bool allowEmpty)
{
    if (layers.empty())
        return "no layers";
    if (static_cast<int>(layers.size()) > MaxLayers)
        return "too many layers";
    const int layerCount = static_cast<int>(layers.size());
    std::vector<bool> seen(static_cast<size_t>(layerCount), false);
    for (const auto& [key, list] : layers)
    {
        // The range tests must come first, as they guard the index into seen.
        if (key < 0 || key >= layerCount || seen[static_cast<size_t>(key)])
            return "layer keys are not 0.." + std::to_string(layerCount - 1);
        seen[static_cast<size_t>(key)] = true;
        if (list.empty() && !allowEmpty)
            return "layer " + std::to_string(key) + " is empty";
    }
    return "";
}

std::string LevelCheck::CheckLevel(const Model::LevelInfo& info, int level)
{
    if (std::string reason = CheckLayerKeys(info.layers, false); !reason.empty())
        return reason;
    const int slots = info.SlotCount();
    if (slots > MaxSlots)
        return "too many slots";
    for (const auto& [key, list] : info.layers)
    {
        for (const Model::LevelLayer& slot : list)
        {
            // A slot's x is checked as the row and its y as the column; both limits are inclusive.
            if (!InGrid(slot.x, slot.y))
                return "slot (" + std::to_string(slot.x) + ", " + std::to_string(slot.y) + ") is off the grid";
            // The group of a slot has to be a picture id only when guideLevel is above 0;
            // otherwise it is not checked here.
            if (info.guideLevel > 0 && !LevelFaces::IsPictureId(slot.group))
                return "face " + std::to_string(slot.group) + " is no picture";
        }
    }
    if (info.seeds.empty())
        return "no seed entry";
    if (static_cast<int>(info.seeds.size()) > MaxSeeds)
        return "too many seed entries";
    // The face limit depends on the level number, not on the level's data, so the same data can
    // pass for one level and fail for another.
    const int faces = LevelFaces::FaceCountAt(level);
    for (const Model::LevelSeed& seed : info.seeds)
    {
        if (std::string reason = CheckSeed(seed, slots, faces); !reason.empty())
            return reason;
    }
    return "";
}

std::string LevelCheck::CheckLevelCache(const Model::LevelCache& cache)
{
    if (cache.seed < 0 || cache.score < 0 || cache.shuffle < 0 || cache.hint < 0)
        return "a negative count";
    // The isfinite test is needed for NaN, which would pass the comparison with zero.
    if (!std::isfinite(cache.time) || cache.time < 0.0f)
        return "play time out of range";
    // Both ends are allowed: -1 and MaxLayers pass.
    if (cache.guideLayer < -1 || cache.guideLayer > MaxLayers)
        return "guide layer out of range";
    return "";
}

std::string LevelCheck::CheckBoardCache(const Model::BoardCache& cache)
{
    // Single layers of a saved board may be empty, so a board with no cards at all has to be
    // caught by the count after the loop.
    if (std::string reason = CheckLayerKeys(cache.items, true); !reason.empty())
        return reason;
    int cards = 0;
    for (const auto& [key, list] : cache.items)
    {
        cards += static_cast<int>(list.size());
        for (const Model::CardCache& card : list)
        {
            // The layer is stored twice, as the map key and in the card, and the two must agree.
            if (card.layer != key)
                return "a card of layer " + std::to_string(card.layer) + " under layer " + std::to_string(key);
            if (!InGrid(card.row, card.col))
                return "a card off the grid";
            if (!LevelFaces::IsPictureId(card.id))
                return "card id " + std::to_string(card.id) + " is no picture";
        }
    }
    if (cards == 0)
        return "no cards";
    // The four extra tiles of the special-tile tutorial come on top of a level's slots.
    if (cards > MaxSlots + 4)
        return "too many cards";
    return "";
}

} // namespace GameScripts::Core::Utilities
