#pragma once
// One candidate deal of the shuffle search: every unmatched tile keeps its place and the faces are dealt anew.
// A few pairs go on the positions a player could take first, the rest bottom-up, so that each face lies on
// positions that already have faces below them; then the face-down tiles are chosen, as many per face as before.
//
// Decisions:
// - Every position gets a face. When no placement run succeeds, or the board holds a face an odd number of times,
//   the positions left without one take the unplaced pairs and then the odd tiles' own faces, in board order.
// - The draws that would repeat until they meet a new position (the second tile of a pair, a face-down tile) draw
//   among the positions still open instead, so they end after one draw with the same odds.
// - A candidate's own generator (the positions of the bottom-up pairs) is a Mersenne twister seeded with the
//   level's seed; the pair order and the first pairs come from time-seeded shuffles and the shared RandomHelper.
// A candidate belongs to one thread; it reads the snapshot only while it is built.
#include "GameScripts/Game/BoardSnapshot.h"
#include "LumoFramework/Scripts/Tools/IntMap.h"

#include <random>
#include <vector>

namespace MainGame::Core::Game
{

class GameShuffleRandom
{
public:
    struct MahjongInfo
    {
        int layer = 0;
        int group = 0; // 0 while the position has no face
        int row = 0;
        int col = 0;
        bool back = false;
        // Faceless positions above that overlap this one, and faceless ones beside it on its layer.
        std::vector<MahjongInfo*> top;
        std::vector<MahjongInfo*> nearby;
        // The fixed geometry, found once: every position above that overlaps, beside on the same layer, and below
        // that overlaps.
        std::vector<MahjongInfo*> above;
        std::vector<MahjongInfo*> beside;
        std::vector<MahjongInfo*> below;
    };
    using PositionMap = Lumo::IntMap<std::vector<MahjongInfo>>;

    GameShuffleRandom(const BoardSnapshot& layers, int seed);
    // The positions point at each other.
    GameShuffleRandom(const GameShuffleRandom&) = delete;
    GameShuffleRandom& operator=(const GameShuffleRandom&) = delete;

    // Deals a new candidate: each call starts again from the snapshot's faces and the level's seed, so a second
    // call on one object deals as a new object would, without linking the positions again.
    void Random();
    const PositionMap& GetMap() const { return _map; }
    // The placed match ids in map order, one per position.
    std::vector<int> GetIds() const;
    // Chooses the face-down positions: for each tile that was face down, one position of its face.
    std::vector<TilePlace> GetBackPosition();

private:
    static constexpr int kMaxRuns = 100;

    void LinkGeometry();
    bool DoRandom();
    void FillUnplaced();
    void UpdateValid();
    static bool CheckCanMove(const MahjongInfo& info);
    int FixMahjongStep(int idx, int min, int max);
    void UpdateValidPositions(int id);
    bool CheckValidPosition(const MahjongInfo& info, int id, int count) const;
    static int GetBottomSameCount(const MahjongInfo& info, int id);
    void GetRandomMahjong(MahjongInfo*& first, MahjongInfo*& second);

    int _seed;
    std::mt19937 _random;
    PositionMap _map;
    std::vector<MahjongInfo*> _mahjong;
    // The pairs to place, in snapshot order, and their order in the current candidate.
    std::vector<int> _pairs;
    std::vector<int> _ids;
    Lumo::IntMap<int> _colorCount;
    std::vector<MahjongInfo*> _valid;
    std::vector<int> _backIds;
    int _max = 0;
    // Entries of _ids the last placement run gave positions to.
    size_t _placed = 0;
};

} // namespace MainGame::Core::Game
