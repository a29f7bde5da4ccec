#include "GameScripts/Game/SimulateUtils.h"

#include <algorithm>
#include <cstdlib>

namespace MainGame::Core::Game
{

namespace
{

// Free tiles of a face: counted only when the face has a pair to play.
int PlayableCount(int free)
{
    return free >= 2 ? free : 0;
}

bool IsFree(const SimulationItem* tile)
{
    return !tile->matched() && tile->canTouch();
}

} // namespace

bool SimulateUtils::CheckTopTile(const SimulationItem& card, const SimulationItem& other)
{
    return std::abs(card.col - other.col) <= 1 && std::abs(card.row - other.row) <= 1;
}

bool SimulateUtils::CheckNearbyCard(const SimulationItem& card, const SimulationItem& other)
{
    return std::abs(card.col - other.col) == 2 && std::abs(card.row - other.row) <= 1;
}

std::vector<SimulationItem*> SimulateUtils::GetAllMergeItems(const SimulationFaces& items)
{
    std::vector<SimulationItem*> merged;
    for (const auto& [id, face] : items)
    {
        if (face.unmatched != 2 || face.free != 2)
            continue;
        for (SimulationItem* tile : face.tiles)
        {
            if (IsFree(tile))
                merged.push_back(tile);
        }
    }
    return merged;
}

SimulateGroup SimulateUtils::GetAllCanMoveItems(const SimulationFaces& items, bool fix)
{
    SimulateGroup group;
    // The free tiles of every face that has a pair to play, face after face; each face's run in `all`. Scratch
    // lists kept per thread: this runs at every step of every playout.
    thread_local std::vector<SimulationItem*> all;
    thread_local std::vector<std::pair<size_t, size_t>> runs;
    all.clear();
    runs.clear();
    int groups = 0;
    for (const auto& [id, face] : items)
    {
        if (face.free < 2)
            continue;
        const size_t begin = all.size();
        for (SimulationItem* tile : face.tiles)
        {
            if (IsFree(tile))
                all.push_back(tile);
        }
        runs.emplace_back(begin, all.size());
        groups += face.free == 4 ? 2 : 1;
    }
    if (runs.empty())
        return group;
    group.groups = groups;
    if (!fix)
    {
        for (const auto& [begin, end] : runs)
        {
            for (auto& pair : GroupItems({all.begin() + static_cast<std::ptrdiff_t>(begin),
                                          all.begin() + static_cast<std::ptrdiff_t>(end)}))
                group.items.push_back(std::move(pair));
        }
        return group;
    }
    // The pairs that open nothing become one combined first choice that removes all of their tiles, while the
    // step counts it as one pair. That makes the simulation turn down some solvable deals; the game's shuffle keeps
    // it so that its deals stay the ones this rule accepts. It is a filter, never a proof of solvability: the level
    // tool proves its levels with its own exact solver.
    std::vector<SimulationItem*> combined;
    std::vector<SimulationItem*> pair(2);
    for (const auto& [begin, end] : runs)
    {
        // The pairs of one face in GroupItems order.
        for (size_t i = begin; i < end; ++i)
        {
            for (size_t j = i + 1; j < end; ++j)
            {
                pair[0] = all[i];
                pair[1] = all[j];
                if (CheckHasNewItem(all, pair))
                    group.items.push_back(pair);
                else
                    combined.insert(combined.end(), pair.begin(), pair.end());
            }
        }
    }
    if (!combined.empty())
        group.items.insert(group.items.begin(), std::move(combined));
    return group;
}

bool SimulateUtils::CheckHasNewItem(const std::vector<SimulationItem*>& all, const std::vector<SimulationItem*>& moved)
{
    // With the pair removed, the playable tiles over all faces are counted again. Only the faces of the pair and of
    // the tiles the removal frees can change, and removing tiles only ever frees others, so the count is `all`
    // (every playable tile now) corrected on those faces. Free states are put back afterwards.
    for (SimulationItem* tile : moved)
        tile->UpdateMatched(true);
    // Scratch lists kept per thread: this runs for every candidate pair of every step.
    thread_local std::vector<SimulationItem*> freed;
    thread_local std::vector<SimulationFace*> faces;
    freed.clear();
    faces.clear();
    for (const SimulationItem* tile : moved)
    {
        for (SimulationItem* dependent : tile->dependents())
        {
            if (dependent->matched() || dependent->canTouch())
                continue;
            dependent->UpdateCanTouch();
            if (dependent->canTouch())
                freed.push_back(dependent);
        }
    }
    auto touch = [](SimulationFace* face)
    {
        if (std::find(faces.begin(), faces.end(), face) == faces.end())
            faces.push_back(face);
    };
    for (const SimulationItem* tile : moved)
        touch(tile->face());
    for (const SimulationItem* tile : freed)
        touch(tile->face());
    int change = 0;
    for (const SimulationFace* face : faces)
    {
        const int after = face->free;
        int before = after;
        for (const SimulationItem* tile : moved)
            before += tile->face() == face ? 1 : 0;
        for (const SimulationItem* tile : freed)
            before -= tile->face() == face ? 1 : 0;
        change += PlayableCount(after) - PlayableCount(before);
    }
    for (SimulationItem* tile : freed)
        tile->SetCanTouch(false);
    for (SimulationItem* tile : moved)
        tile->UpdateMatched(false);
    const int count = static_cast<int>(all.size()) + change;
    return count != static_cast<int>(all.size()) - 2;
}

std::vector<std::vector<SimulationItem*>> SimulateUtils::GroupItems(const std::vector<SimulationItem*>& list)
{
    std::vector<std::vector<SimulationItem*>> pairs;
    for (size_t i = 0; i < list.size(); ++i)
    {
        for (size_t j = i + 1; j < list.size(); ++j)
            pairs.push_back({list[i], list[j]});
    }
    return pairs;
}

void SimulateUtils::LinkNeighbours(SimulationLayers& layers, int topLayer)
{
    std::vector<SimulationItem*> tops;
    std::vector<SimulationItem*> nearby;
    for (auto& [key, tiles] : layers)
    {
        for (SimulationItem& tile : tiles)
        {
            tops.clear();
            nearby.clear();
            for (int layer = tile.layer; layer <= topLayer; ++layer)
            {
                auto it = layers.find(layer);
                if (it == layers.end())
                    continue;
                for (SimulationItem& other : it->second)
                {
                    if (layer == tile.layer)
                    {
                        if (CheckNearbyCard(tile, other))
                            nearby.push_back(&other);
                    }
                    else if (CheckTopTile(tile, other))
                        tops.push_back(&other);
                }
            }
            tile.UpdateNearbyCards(tops, nearby);
        }
    }
}

int SimulateUtils::MatchTiles(const std::vector<SimulationItem*>& tiles)
{
    int removed = 0;
    for (SimulationItem* tile : tiles)
    {
        if (!tile->matched())
            ++removed;
        tile->UpdateMatched(true);
    }
    for (const SimulationItem* tile : tiles)
    {
        for (SimulationItem* dependent : tile->dependents())
        {
            if (!dependent->matched())
                dependent->UpdateCanTouch();
        }
    }
    return removed;
}

void SimulateUtils::LinkFaces(SimulationFaces& faces)
{
    for (auto& [id, face] : faces)
    {
        face.unmatched = 0;
        face.free = 0;
        for (SimulationItem* tile : face.tiles)
        {
            tile->SetFace(&face);
            face.unmatched += tile->matched() ? 0 : 1;
            face.free += IsFree(tile) ? 1 : 0;
        }
    }
}

void SimulateUtils::UpdateCanTouch(SimulationLayers& layers)
{
    for (auto& [key, tiles] : layers)
    {
        for (SimulationItem& tile : tiles)
        {
            if (!tile.matched())
                tile.UpdateCanTouch();
        }
    }
}

} // namespace MainGame::Core::Game
