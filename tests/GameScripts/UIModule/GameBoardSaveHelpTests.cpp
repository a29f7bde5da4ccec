// The saved board and its resume after the process ends; hint, shuffle (searched on a worker), revive and the
// two-tile fix on a real board.
#include "BoardFixture.h"
#include "Engine/Core/Debug.h"
#include "GameScripts/Utilities/GameUtilities.h"

#include <map>
#include <thread>
#include <tuple>

namespace BoardTests
{
namespace
{

using GameScripts::Model::BoardCache;
using GameScripts::Model::CardCache;
using MainGame::Manager::LevelMgr;

// (picture, row, col, layer, face down) of every unmatched tile, in board order.
using TileKey = std::tuple<int, int, int, int, bool>;

std::vector<TileKey> Unmatched(const GameBoard& board)
{
    std::vector<TileKey> keys;
    for (const auto& [layer, tiles] : board.Items())
        for (const auto& tile : tiles)
            if (tile && !tile->Merged())
                keys.emplace_back(tile->IconId(), tile->Row(), tile->Col(), tile->Layer(), tile->IsBack());
    return keys;
}

std::vector<TileKey> Unmatched(const BoardCache& cache)
{
    std::vector<TileKey> keys;
    for (const auto& [layer, cards] : cache.items)
        for (const CardCache& card : cards)
            if (!card.merged)
                keys.emplace_back(card.id, card.row, card.col, card.layer, card.back);
    return keys;
}

std::vector<int> LayerKeys(const BoardCache& cache)
{
    std::vector<int> keys;
    for (const auto& [layer, cards] : cache.items)
        keys.push_back(layer);
    return keys;
}

class BoardHelpTest : public BoardTest
{
protected:
    // A new process on the same data folder, with the game's services started again.
    void Relaunch(int level)
    {
        Restart();
        Engine::RegisterEngineComponents();
        Lumo::RegisterUIModuleComponents();
        MainGame::RegisterGameComponents();
        Lumo::ResMgr::S()->Init();
        loader = Lumo::ResLoader::Allocate("board_test");
        tileTemplate = dynamic_cast<Engine::GameObject*>(loader->LoadSync("MahjongItem"));
        ASSERT_NE(tileTemplate, nullptr);
        Lumo::GameObjectPoolMgr::S()->AddPool(MahjongItem::PoolName, tileTemplate, 300, 10);
        BuildScreen();
        StartLevel(level);
    }

    // Marks tiles of the saved board matched, as matches played before the process ended would have.
    static void SaveMatched(const std::vector<std::pair<int, size_t>>& cards, int score)
    {
        BoardCache cache = *LevelMgr::S()->GetLeveCache();
        for (const auto& [layer, index] : cards)
            cache.items[layer][index].merged = true;
        LevelMgr::S()->UpdateLevelCache(&cache);
        LevelMgr::S()->UpdateScore(score);
    }

    // Frames (in real time too, for the search's worker) until the board takes props again.
    void WaitIdle(int maxFrames = 600)
    {
        for (int i = 0; i < maxFrames && !board->IsCanUseProp(); ++i)
        {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // Three layers over one another; layer 1 lies on layer 0 and layer 2 on layer 1.
    static GameScripts::Model::LevelInfo Stack(int level)
    {
        return Custom(level,
                      {{{0, 0}, {0, 2}, {0, 4}, {0, 6}, {4, 0}, {4, 2}, {4, 4}, {4, 6}},
                       {{0, 1}, {0, 3}, {4, 1}, {4, 3}},
                       {{0, 2}, {4, 2}}},
                      4);
    }
};

TEST_F(BoardHelpTest, AResumedBoardHasTheSavedTilesAndScoreAndAFreshCombo)
{
    StartLevel(30);
    CreateAndWait();
    const BoardCache saved = *LevelMgr::S()->GetLeveCache();
    EXPECT_EQ(Unmatched(saved), Unmatched(*board));
    // Two pairs matched in the first layer, 8800 points, then the process ends.
    SaveMatched({{0, 0}, {0, 1}, {0, 2}, {0, 3}}, 8800);
    const BoardCache before = *LevelMgr::S()->GetLeveCache();

    Relaunch(30);
    CreateAndWait();
    ASSERT_EQ(host->gameState, GameState::Gaming);
    EXPECT_EQ(Unmatched(*board), Unmatched(before));
    EXPECT_EQ(board->Score(), 8800);
    EXPECT_EQ(board->Combo(), 0);
    for (MahjongItem* tile : Tiles())
        EXPECT_EQ(tile->transform()->localPosition(),
                  board->Size()->GetTilePosition(tile->Row(), tile->Col(), static_cast<float>(tile->Layer())));
    // The board saved after the resume holds only the tiles left, under every layer key in the saved order.
    const BoardCache after = *LevelMgr::S()->GetLeveCache();
    EXPECT_EQ(Unmatched(after), Unmatched(before));
    EXPECT_EQ(LayerKeys(after), LayerKeys(before));
    for (const auto& [layer, cards] : after.items)
        for (const CardCache& card : cards)
            EXPECT_FALSE(card.merged);
}

TEST_F(BoardHelpTest, AFinishedOrOtherLevelsSavedBoardIsDealtAnew)
{
    StartLevel(30);
    CreateAndWait();
    BoardCache cache = *LevelMgr::S()->GetLeveCache();
    cache.finished = true;
    cache.items[0][0].merged = true;
    LevelMgr::S()->UpdateLevelCache(&cache);
    Relaunch(30);
    CreateAndWait();
    EXPECT_EQ(board->GetMahjongCount(), LevelMgr::S()->LevelInfo().count);
    EXPECT_FALSE(LevelMgr::S()->GetLeveCache()->finished);
}

TEST_F(BoardHelpTest, AResumedBoardWithAFullyMatchedMiddleLayerKeepsItAndShuffles)
{
    const GameScripts::Model::LevelInfo info = Stack(40);
    StartLevel(40, &info);
    CreateAndWait();
    SaveMatched({{1, 0}, {1, 1}, {1, 2}, {1, 3}, {2, 0}, {2, 1}}, 500);

    Relaunch(40);
    CreateAndWait();
    ASSERT_EQ(host->gameState, GameState::Gaming);
    std::vector<int> layers;
    for (const auto& [layer, tiles] : board->Items())
        layers.push_back(layer);
    EXPECT_EQ(layers, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(board->Items().find(1)->second.empty());
    EXPECT_EQ(LayerKeys(*LevelMgr::S()->GetLeveCache()), (std::vector<int>{0, 1, 2}));

    Engine::Debug::Capture capture;
    const std::vector<TileKey> before = Unmatched(*board);
    board->Shuffle();
    EXPECT_FALSE(board->IsCanUseProp());
    WaitIdle();
    ASSERT_TRUE(board->IsCanUseProp());
    EXPECT_TRUE(capture.Contains("尝试次数: "));
    const std::vector<TileKey> after = Unmatched(*board);
    ASSERT_EQ(after.size(), before.size());
    std::map<int, int> facesBefore;
    std::map<int, int> facesAfter;
    for (size_t i = 0; i < before.size(); ++i)
    {
        // Every tile keeps its place; the faces are dealt anew.
        EXPECT_EQ(std::get<1>(after[i]), std::get<1>(before[i]));
        EXPECT_EQ(std::get<2>(after[i]), std::get<2>(before[i]));
        EXPECT_EQ(std::get<3>(after[i]), std::get<3>(before[i]));
        ++facesBefore[GameScripts::Core::Utilities::GameUtilities::FormatMahjongId(std::get<0>(before[i]))];
        ++facesAfter[std::get<0>(after[i])];
    }
    EXPECT_EQ(facesAfter, facesBefore);
    EXPECT_EQ(board->Score(), 500);
    EXPECT_EQ(LevelMgr::S()->LevelCache().shuffle, 1);
    // The shuffled board is saved and resumes with its new faces.
    EXPECT_EQ(Unmatched(*LevelMgr::S()->GetLeveCache()), after);
}

TEST_F(BoardHelpTest, AShuffleChangesFacesOnlyAfterItsTimeAndKeepsFaceDownCounts)
{
    StartLevel(200);
    CreateAndWait();
    const std::vector<TileKey> before = Unmatched(*board);
    std::map<int, int> backBefore;
    for (const TileKey& key : before)
        backBefore[GameScripts::Core::Utilities::GameUtilities::FormatMahjongId(std::get<0>(key))] +=
            std::get<4>(key) ? 1 : 0;
    const float start = Engine::Time::time();
    board->Shuffle();
    // Faces stay until 0.6 s of game time have passed, whenever the search ends.
    while (Engine::Time::time() - start < 0.55f)
    {
        Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_EQ(Unmatched(*board), before);
    }
    WaitIdle();
    std::map<int, int> backAfter;
    for (const TileKey& key : Unmatched(*board))
        backAfter[std::get<0>(key)] += std::get<4>(key) ? 1 : 0;
    std::erase_if(backBefore, [](const auto& entry) { return entry.second == 0; });
    std::erase_if(backAfter, [](const auto& entry) { return entry.second == 0; });
    EXPECT_EQ(backAfter, backBefore);
    EXPECT_EQ(board->Score(), 0);
}

TEST_F(BoardHelpTest, AHintLightsOneFreePairAndAnotherWaitsForIt)
{
    StartLevel(30);
    CreateAndWait();
    ASSERT_TRUE(board->CheckCanHint());
    board->Hint();
    ASSERT_TRUE(board->IsCanHint());
    std::vector<MahjongItem*> hinted;
    for (MahjongItem* tile : Tiles())
        if (tile->Hinted())
            hinted.push_back(tile);
    ASSERT_EQ(hinted.size(), 2u);
    EXPECT_EQ(hinted[0]->Id(), hinted[1]->Id());
    EXPECT_TRUE(hinted[0]->Touchable() && hinted[1]->Touchable());
    board->Hint();
    EXPECT_EQ(LevelMgr::S()->LevelCache().hint, 2);
}

TEST_F(BoardHelpTest, ABoardWithoutAFreePairRefusesAHintBeforeItIsPaidFor)
{
    // Two faces crossed over two layers: the free tiles differ, so there is no pair to show.
    GameScripts::Model::LevelInfo crossed = Custom(41, {{{0, 0}, {0, 4}}, {{0, 0}, {0, 4}}}, 2);
    crossed.seeds[0].ids = {1, 2, 2, 1};
    StartLevel(41, &crossed);
    CreateAndWait();
    ASSERT_EQ(host->gameState, GameState::Gaming);
    EXPECT_TRUE(board->CanMergeGroups().empty());
    EXPECT_FALSE(board->CheckCanHint());
}

TEST_F(BoardHelpTest, TheTwoTileFixFreesTheLastPairWhileTheBoardIsLocked)
{
    // Slots deal in pairs: the two tiles of layer 0 on the right match, the covered one matches the one above it.
    const GameScripts::Model::LevelInfo info = Custom(42, {{{0, 4}, {0, 8}, {0, 0}}, {{0, 0}}}, 2);
    StartLevel(42, &info);
    CreateAndWait();
    std::vector<MahjongItem*> tiles = Tiles();
    ASSERT_EQ(tiles.size(), 4u);
    tiles[0]->UpdateMergeState();
    tiles[1]->UpdateMergeState();
    ASSERT_FALSE(tiles[2]->Touchable());
    Engine::Task<> fix = board->DoFixNotMergeShuffle();
    EXPECT_FALSE(board->IsCanShuffle()) << "tile input waits while tiles move";
    WaitIdle();
    ASSERT_TRUE(fix.IsCompleted());
    EXPECT_TRUE(tiles[2]->Touchable());
    EXPECT_TRUE(tiles[3]->Touchable());
    EXPECT_EQ(board->GetMahjongCount(), 2);
    EXPECT_EQ(board->CanMergeGroups().size(), 1u);
    // One of them took a matched tile's place, which left the board's lists.
    EXPECT_EQ(Tiles().size(), 3u);
    EXPECT_EQ(Unmatched(*LevelMgr::S()->GetLeveCache()), Unmatched(*board));
}

TEST_F(BoardHelpTest, TheTwoTileFixWithNoPlaceToGoLeavesTheTilesAndUnlocks)
{
    const GameScripts::Model::LevelInfo info = Custom(43, {{{0, 0}}, {{0, 0}}}, 1);
    StartLevel(43, &info);
    CreateAndWait();
    Engine::Debug::Capture capture;
    board->DoFixNotMergeShuffle().Forget();
    WaitIdle();
    EXPECT_TRUE(board->IsCanShuffle());
    EXPECT_TRUE(capture.Contains("[GameBoard] the two-tile fix found no place that frees both tiles"));
    EXPECT_EQ(board->GetMahjongCount(), 2);
}

TEST_F(BoardHelpTest, AReviveClearsTheFinishedMarkShufflesAndResumesPlay)
{
    StartLevel(30);
    CreateAndWait();
    BoardCache cache = *LevelMgr::S()->GetLeveCache();
    cache.finished = true;
    LevelMgr::S()->UpdateLevelCache(&cache);
    host->UpdateGameState(GameState::Finished);
    const float start = Engine::Time::time();
    board->ReviveGame();
    WaitGaming();
    EXPECT_NEAR(host->gamingTimes.back() - start, 0.8f, 0.1f);
    EXPECT_FALSE(LevelMgr::S()->GetLeveCache()->finished);
    EXPECT_EQ(LevelMgr::S()->LevelCache().shuffle, 1);
    WaitIdle();
    EXPECT_TRUE(board->IsCanShuffle());
}

} // namespace
} // namespace BoardTests
