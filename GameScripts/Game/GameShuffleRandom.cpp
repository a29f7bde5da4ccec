/*
 * Deals the faces of the unmatched tiles anew over their fixed positions. The constructor copies
 * the positions, counts the faces and links the geometry; Random then places pairs in runs until
 * one succeeds and fills whatever is left. A position's group is both its face and its placement
 * state, with 0 meaning faceless, so match ids must not be 0. GetIds and GetBackPosition read the
 * finished deal and belong after Random.
 */
#include "GameScripts/Game/GameShuffleRandom.h"

#include "LumoFramework/Scripts/Tools/CustomExtensions.h"
#include "LumoFramework/Scripts/Tools/RandomHelper.h"

#include <algorithm>
#include <cstdlib>

namespace MainGame::Core::Game
{

namespace
{

// Coordinates count half tiles: a tile at row 4, column 4 overlaps one at 5, 5 on another layer,
// but not one at 4, 6.
bool Overlaps(const GameShuffleRandom::MahjongInfo& a, const GameShuffleRandom::MahjongInfo& b)
{
    return std::abs(a.row - b.row) <= 1 && std::abs(a.col - b.col) <= 1;
}

// A distance of exactly two columns means touching edges, and a row offset of one still counts: 4,
// 4 has 5, 6 beside it, but not 6, 6.
bool Beside(const GameShuffleRandom::MahjongInfo& a, const GameShuffleRandom::MahjongInfo& b)
{
    return std::abs(a.col - b.col) == 2 && std::abs(a.row - b.row) <= 1;
}

} // namespace

GameShuffleRandom::GameShuffleRandom(const BoardSnapshot& layers, int seed)
    : _seed(seed), _random(static_cast<std::mt19937::result_type>(seed))
{
    for (const auto& [key, tiles] : layers)
    {
        std::vector<MahjongInfo>& positions = _map[key];
        if (key > _max)
            _max = key;
        for (const TileSnapshot& tile : tiles)
        {
            if (tile.matched)
                continue;
            MahjongInfo& info = positions.emplace_back();
            info.layer = tile.layer;
            info.row = tile.row;
            info.col = tile.col;
            if (tile.back)
                _backIds.push_back(tile.id);
            ++_colorCount[tile.id];
        }
    }
    // A face held three times gives one pair here; its third tile is left to FillUnplaced.
    for (const auto& [id, count] : _colorCount)
        _pairs.insert(_pairs.end(), static_cast<size_t>(count / 2), id);
    _ids = _pairs;
    // Linking stores addresses of the positions, so no list in _map may grow after this.
    LinkGeometry();
    UpdateValid();
}

void GameShuffleRandom::LinkGeometry()
{
    std::vector<MahjongInfo*> all;
    for (auto& [key, positions] : _map)
    {
        for (MahjongInfo& info : positions)
            all.push_back(&info);
    }
    // Each couple is visited in both orders. The overlap branch acts only from the lower tile and
    // fills both lists at once, while the beside branch fills one side per visit.
    for (MahjongInfo* info : all)
    {
        for (MahjongInfo* other : all)
        {
            if (other->layer > info->layer && Overlaps(*info, *other))
            {
                info->above.push_back(other);
                other->below.push_back(info);
            }
            else if (other->layer == info->layer && Beside(*info, *other))
                info->beside.push_back(other);
        }
    }
}

void GameShuffleRandom::Random()
{
    // Reseeding restarts the stream that picks positions for the bottom-up pairs. It is done once
    // per deal and not per run, so a retry keeps the pair order but draws other positions.
    _random.seed(static_cast<std::mt19937::result_type>(_seed));
    _ids = _pairs;
    Lumo::CustomExtensions::Shuffle(_ids);
    for (int run = 0; run < kMaxRuns; ++run)
    {
        if (DoRandom())
            break;
    }
    FillUnplaced();
}

// One placement run. It fails when a pair finds fewer than two allowed positions, and what it has
// placed so far stays on the board for FillUnplaced if no later run follows.
bool GameShuffleRandom::DoRandom()
{
    for (auto& [key, positions] : _map)
    {
        for (MahjongInfo& info : positions)
        {
            info.group = 0;
            info.back = false;
        }
    }
    _placed = 0;
    UpdateValid();
    int index = FixMahjongStep(0, 2, 6);
    // The positions just filled must leave _valid, or the second step could overwrite their faces.
    // Filled positions no longer block others, so this step also reaches those that the first
    // pairs uncovered.
    UpdateValid();
    index = FixMahjongStep(index, 1, 4);
    for (size_t i = static_cast<size_t>(index); i < _ids.size(); ++i)
    {
        UpdateValidPositions(_ids[i]);
        if (_mahjong.size() < 2)
            return false;
        MahjongInfo* first = nullptr;
        MahjongInfo* second = nullptr;
        GetRandomMahjong(first, second);
        first->group = _ids[i];
        second->group = _ids[i];
        // If the next pair fails, _placed is the index of that pair, where FillUnplaced takes
        // over.
        _placed = i + 1;
    }
    return true;
}

// Completes the deal without regard to the stacking rules. The fill list matches the gaps exactly:
// with three tiles of face 7, two of face 8 and only the pair of 7 placed, it holds 8, 8, 7 for
// the three open positions. After a successful run with even counts it is empty.
void GameShuffleRandom::FillUnplaced()
{
    std::vector<int> faces(_ids.begin() + static_cast<std::ptrdiff_t>(_placed), _ids.end());
    // Each remaining pair twice, then one tile of every face the board holds an odd number of times.
    std::vector<int> fill;
    for (int id : faces)
        fill.insert(fill.end(), 2, id);
    for (const auto& [id, count] : _colorCount)
    {
        if (count % 2 != 0)
            fill.push_back(id);
    }
    size_t next = 0;
    for (auto& [key, positions] : _map)
    {
        for (MahjongInfo& info : positions)
        {
            if (info.group == 0 && next < fill.size())
                info.group = fill[next++];
        }
    }
    _placed = _ids.size();
}

void GameShuffleRandom::UpdateValid()
{
    _valid.clear();
    for (auto& [key, positions] : _map)
    {
        for (MahjongInfo& info : positions)
        {
            info.top.clear();
            info.nearby.clear();
            for (MahjongInfo* other : info.above)
            {
                if (other->group == 0)
                    info.top.push_back(other);
            }
            for (MahjongInfo* other : info.beside)
            {
                if (other->group == 0)
                    info.nearby.push_back(other);
            }
            if (info.group == 0 && CheckCanMove(info))
                _valid.push_back(&info);
        }
    }
}

// A position is free when no faceless one lies above and at least one side is open. With
// neighbours at columns 2 and 6, a tile at column 4 clears both flags and is blocked; with only
// column 6 allRight survives, and with no neighbour both do.
bool GameShuffleRandom::CheckCanMove(const MahjongInfo& info)
{
    if (!info.top.empty())
        return false;
    bool allRight = true;
    bool noneRight = true;
    for (const MahjongInfo* side : info.nearby)
    {
        if (side->col > info.col)
            noneRight = false;
        else
            allRight = false;
    }
    return allRight || noneRight;
}

int GameShuffleRandom::FixMahjongStep(int idx, int min, int max)
{
    if (_valid.size() < 2)
        return idx;
    const size_t wanted = static_cast<size_t>(Lumo::RandomHelper::Range(min, max));
    Lumo::CustomExtensions::Shuffle(_valid);
    // Five free positions with four pairs wanted give two pairs, leaving one position over.
    // Because the list was shuffled, entries 2k and 2k + 1 form a random couple.
    size_t pairs = _valid.size() < 2 * wanted ? _valid.size() / 2 : wanted;
    // Never more pairs than are left to place.
    pairs = std::min(pairs, _ids.size() - static_cast<size_t>(idx));
    for (size_t k = 0; k < pairs; ++k)
    {
        const int id = _ids[static_cast<size_t>(idx) + k];
        _valid[2 * k]->group = id;
        _valid[2 * k + 1]->group = id;
    }
    _placed = static_cast<size_t>(idx) + pairs;
    return idx + static_cast<int>(pairs);
}

// Both positions of a pair come from this one list. Neither can overlap the other from above,
// since a position is listed only when all those below it have faces.
void GameShuffleRandom::UpdateValidPositions(int id)
{
    _mahjong.clear();
    auto counted = _colorCount.find(id);
    const int count = counted == _colorCount.end() ? 0 : counted->second;
    for (auto& [key, positions] : _map)
    {
        for (MahjongInfo& info : positions)
        {
            if (info.group == 0 && CheckValidPosition(info, id, count))
                _mahjong.push_back(&info);
        }
    }
}

bool GameShuffleRandom::CheckValidPosition(const MahjongInfo& info, int id, int count) const
{
    // Faces go on from the bottom up.
    for (const MahjongInfo* under : info.below)
    {
        if (under->group == 0)
            return false;
    }
    const int same = GetBottomSameCount(info, id);
    // The lower of two equal tiles stays covered until the upper one is gone, so a face with two
    // tiles may not lie over itself. With four, a stack of three could match its top with the
    // fourth and leave two that block each other. Other counts have no such limit.
    if (count == 4 && same > 1)
        return false;
    if (count == 2 && same > 0)
        return false;
    return true;
}

// Follows only positions of the same face, so another face ends the chain. As below lists every
// lower layer, a tile reached by two ways counts twice: two equal tiles stacked under this
// position give 3. The limits of 0 and 1 are not affected, since a single tile always gives 1.
int GameShuffleRandom::GetBottomSameCount(const MahjongInfo& info, int id)
{
    int same = 0;
    for (const MahjongInfo* under : info.below)
    {
        if (under->group == id)
            same += 1 + GetBottomSameCount(*under, id);
    }
    return same;
}

// Needs at least two entries in _mahjong, which DoRandom checks first.
void GameShuffleRandom::GetRandomMahjong(MahjongInfo*& first, MahjongInfo*& second)
{
    const int count = static_cast<int>(_mahjong.size());
    if (count <= 2)
    {
        first = _mahjong[0];
        second = _mahjong[1];
        return;
    }
    const int a = std::uniform_int_distribution<int>(0, count - 1)(_random);
    int b = std::uniform_int_distribution<int>(0, count - 2)(_random);
    // Stepping over the first pick keeps the two distinct and the odds even: with five positions
    // and a = 2, draws 0 and 1 stay, while 2 and 3 become 3 and 4.
    if (b >= a)
        ++b;
    first = _mahjong[static_cast<size_t>(a)];
    second = _mahjong[static_cast<size_t>(b)];
}

std::vector<int> GameShuffleRandom::GetIds() const
{
    std::vector<int> ids;
    for (const auto& [key, positions] : _map)
    {
        for (const MahjongInfo& info : positions)
            ids.push_back(info.group);
    }
    return ids;
}

// Marks its picks in the positions, and those marks last until the next deal clears them, so a
// repeated call chooses only among positions not yet face down.
std::vector<TilePlace> GameShuffleRandom::GetBackPosition()
{
    Lumo::IntMap<std::vector<MahjongInfo*>> byFace;
    for (auto& [key, positions] : _map)
    {
        for (MahjongInfo& info : positions)
            byFace[info.group].push_back(&info);
    }
    std::vector<TilePlace> places;
    for (int id : _backIds)
    {
        auto face = byFace.find(id);
        if (face == byFace.end())
            continue;
        int open = 0;
        for (const MahjongInfo* info : face->second)
            open += info->back ? 0 : 1;
        if (open == 0)
            continue;
        int pick = Lumo::RandomHelper::Range(0, open);
        for (MahjongInfo* info : face->second)
        {
            // Positions already face down are passed without using up the count. With pick at 2,
            // two open positions are skipped and the third is taken.
            if (info->back || pick-- > 0)
                continue;
            info->back = true;
            places.push_back({info->row, info->col, info->layer});
            break;
        }
    }
    return places;
}

} // namespace MainGame::Core::Game
