// Matching through pointer input on boards without the effects component (a match leaves at once): score by
// combo, the locked-press penalty by level with its one clock sample, the win and fail sequences with their calls
// and waits, the cancelled win, and the perfect-combo finish.
#include "BoardFixture.h"
#include "GameScripts/Utilities/GameUtilities.h"

#include <algorithm>
#include <thread>

namespace BoardTests
{
namespace
{

class MatchTest : public BoardTest
{
protected:
    // Builds the level and clears the host's record of the build.
    void Build(int level, const GameScripts::Model::LevelInfo& info)
    {
        StartLevel(level, &info);
        CreateAndWait();
        ASSERT_EQ(host->gameState, GameState::Gaming);
        Frames(30);
        host->calls.clear();
    }

    MahjongItem* At(int layer, int row, int col) const
    {
        for (MahjongItem* tile : Tiles())
            if (tile->Layer() == layer && tile->Row() == row && tile->Col() == col)
                return tile;
        return nullptr;
    }

    // The host's calls from the first one starting with `prefix` on.
    std::vector<std::string> CallsFrom(const std::string& prefix) const
    {
        auto first = std::find_if(host->calls.begin(), host->calls.end(),
                                  [&](const std::string& call) { return call.rfind(prefix, 0) == 0; });
        return {first, host->calls.end()};
    }

    // Game time and the wall clock (the locked-press penalty reads milliseconds of the wall clock) move together.
    void Seconds(float seconds)
    {
        wallMs += static_cast<int>(seconds * 1000);
        Frames(static_cast<int>(seconds * 60 + 0.5f));
    }

    void DriveWallClock()
    {
        const auto start = Engine::Time::WallClock::now();
        Engine::Time::SetNowSource([this, start] { return start + std::chrono::milliseconds(wallMs); });
    }

    int wallMs = 0;

    // A locked tile (4, 2) between two of its face, and a free pair on the right.
    static GameScripts::Model::LevelInfo LockedLevel(int level)
    {
        return CustomIds(level, {{{4, 0}, {4, 2}, {4, 4}, {0, 10}, {0, 14}, {8, 10}}}, {1, 2, 1, 3, 3, 2});
    }
};

// Two free pairs on one row: A at columns 0 and 4, B at 8 and 12.
const std::vector<std::vector<std::pair<int, int>>> kTwoPairs = {{{0, 0}, {0, 4}, {0, 8}, {0, 12}}};

TEST_F(MatchTest, ScoreTableByCombo)
{
    using GameScripts::Core::Utilities::GameUtilities;
    const std::pair<int, int> table[] = {{1, 100},  {2, 150},  {5, 360},  {6, 350},  {9, 500},  {10, 590}, {11, 500},
                                         {15, 590}, {20, 590}, {21, 500}, {25, 650}, {26, 500}, {30, 650}};
    for (const auto& [combo, points] : table)
        EXPECT_EQ(GameUtilities::GetAddScore(false, combo), points) << combo;
    EXPECT_EQ(GameUtilities::GetAddScore(true, 5), 200);
}

TEST_F(MatchTest, ATapMatchScoresByTheComboAndTheTilesGoBackToThePool)
{
    Build(70, Custom(70, kTwoPairs, 2));
    MahjongItem* a1 = At(0, 0, 0);
    MahjongItem* a2 = At(0, 0, 4);
    Tap(a1);
    Tap(a2);
    EXPECT_TRUE(a1->Merged() && a2->Merged());
    EXPECT_FALSE(a1->gameObject()->activeInHierarchy()) << "back in the pool";
    EXPECT_EQ(board->Score(), 100);
    EXPECT_EQ(board->Combo(), 1);
    EXPECT_EQ(board->MergeCount(), 1);
    EXPECT_EQ(MainGame::Manager::LevelMgr::S()->LevelCache().score, 100);
    EXPECT_EQ(host->calls, (std::vector<std::string>{"level 1 0", "combo 1 0", "score 100 1 0 1"}));
}

TEST_F(MatchTest, LockedPressesBelowLevelTenBreakTheComboAndCostNothing)
{
    Build(9, LockedLevel(9));
    Tap(At(0, 0, 10));
    Tap(At(0, 0, 14));
    ASSERT_EQ(board->Combo(), 1);
    host->calls.clear();
    Tap(At(0, 4, 2));
    EXPECT_EQ(board->Score(), 100);
    EXPECT_EQ(board->Combo(), 0);
    EXPECT_EQ(host->calls, (std::vector<std::string>{"combo 0 0", "score 100 0 0 1"}));
}

TEST_F(MatchTest, FromLevelTenALockedPressCostsTenOncePerHalfSecond)
{
    DriveWallClock();
    Build(12, LockedLevel(12));
    Tap(At(0, 0, 10));
    Tap(At(0, 0, 14));
    ASSERT_EQ(board->Score(), 100);
    MahjongItem* locked = At(0, 4, 2);
    ASSERT_FALSE(locked->Touchable());
    Tap(locked);
    EXPECT_EQ(board->Score(), 90);
    Seconds(0.3f);
    Tap(locked);
    EXPECT_EQ(board->Score(), 90) << "within 500 ms of the last deduction";
    Seconds(0.6f);
    Tap(locked);
    EXPECT_EQ(board->Score(), 80);
    EXPECT_EQ(MainGame::Manager::LevelMgr::S()->LevelCache().score, 80);
}

TEST_F(MatchTest, AnEmptiedBoardWinsOnceWithItsCallsInOrder)
{
    Build(70, Custom(70, kTwoPairs, 2));
    Tap(At(0, 0, 0));
    Tap(At(0, 0, 4));
    Tap(At(0, 0, 8));
    Tap(At(0, 0, 12));
    EXPECT_EQ(board->GetMahjongCount(), 0);
    EXPECT_TRUE(MainGame::Manager::LevelMgr::S()->GetLeveCache().has_value() == false ||
                MainGame::Manager::LevelMgr::S()->GetLeveCache()->finished);
    Seconds(1.0f);
    EXPECT_EQ(CallsFrom("cts"),
              (std::vector<std::string>{"cts", "state 3", "cleanGuide", "nextLevel", "pass", "finished 1"}));
    EXPECT_FALSE(MainGame::Manager::LevelMgr::S()->GetLeveCache().has_value()) << "the saved board is deleted";
}

TEST_F(MatchTest, ClosingTheScreenDuringTheWinCancelsTheRest)
{
    Build(70, Custom(70, kTwoPairs, 2));
    for (auto [row, col] : kTwoPairs[0])
        Tap(At(0, row, col));
    ASSERT_FALSE(host->sources.empty());
    host->sources.back().Cancel();
    Seconds(1.0f);
    EXPECT_EQ(std::count(host->calls.begin(), host->calls.end(), "nextLevel"), 0);
    EXPECT_EQ(std::count(host->calls.begin(), host->calls.end(), "finished 1"), 0);
}

TEST_F(MatchTest, NoFreePairWithMoreThanTwoTilesLeftFailsAfterEightTenths)
{
    // A free pair, then two stacks whose tops differ from each other.
    Build(70, CustomIds(70, {{{0, 12}, {8, 12}, {4, 0}, {4, 8}}, {{4, 0}, {4, 8}}}, {1, 1, 2, 3, 3, 2}));
    Tap(At(0, 0, 12));
    Tap(At(0, 8, 12));
    EXPECT_EQ(board->MergeCount(), 0);
    EXPECT_EQ(CallsFrom("state"), std::vector<std::string>{"state 3"});
    Seconds(0.7f);
    EXPECT_EQ(std::count(host->calls.begin(), host->calls.end(), "finished 2"), 0);
    Seconds(0.2f);
    EXPECT_EQ(CallsFrom("state"), (std::vector<std::string>{"state 3", "finished 2"}));
    EXPECT_NEAR(At(0, 4, 0)->mask->color().a, 0.3f, 0.01f);
}

// The fail ends the board; a revive deals it again, and its clearing is a win like any other.
TEST_F(MatchTest, AReviveAfterNoMovesLetsTheClearedBoardWin)
{
    Build(70, CustomIds(70, {{{0, 12}, {8, 12}, {4, 0}, {4, 8}}, {{4, 0}, {4, 8}}}, {1, 1, 2, 3, 3, 2}));
    Tap(At(0, 0, 12));
    Tap(At(0, 8, 12));
    Seconds(1.0f);
    ASSERT_EQ(std::count(host->calls.begin(), host->calls.end(), "finished 2"), 1);
    board->ReviveGame();
    WaitGaming();
    // The new deal comes from the worker pool in real time.
    for (int i = 0; i < 600 && !board->IsCanUseProp(); ++i)
    {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    for (int pairs = 0; pairs < 2 && !board->CanMergeGroups().empty(); ++pairs)
    {
        const auto group = board->CanMergeGroups().front();
        Tap(group[0].Get());
        Tap(group[1].Get());
    }
    EXPECT_EQ(board->GetMahjongCount(), 0);
    Seconds(1.0f);
    EXPECT_EQ(std::count(host->calls.begin(), host->calls.end(), "finished 1"), 1);
}

TEST_F(MatchTest, FivePairsLeftAfterAnUnbrokenRunFinishByThemselves)
{
    // Twelve free tiles in six pairs: after the first match, combo 1 + 5 = 12 / 2.
    std::vector<std::pair<int, int>> slots;
    for (int row : {0, 4, 8})
        for (int col : {0, 4, 8, 12})
            slots.emplace_back(row, col);
    Build(70, Custom(70, {slots}, 6));
    Tap(At(0, 0, 0));
    Tap(At(0, 0, 4));
    EXPECT_TRUE(board->IsPerfectAnim());
    EXPECT_EQ(CallsFrom("perfect").front(), "perfect");
    EXPECT_EQ(host->calls.back(), "score 100 1 1 1");

    host->UpdateGameState(GameState::Finished);
    board->PlayPerfectComboAnim();
    Seconds(2.2f);
    EXPECT_EQ(board->GetMahjongCount(), 0);
    EXPECT_EQ(board->Combo(), 6);
    Seconds(0.6f);
    EXPECT_EQ(std::count(host->calls.begin(), host->calls.end(), "nextLevel"), 1);
    EXPECT_EQ(std::count(host->calls.begin(), host->calls.end(), "finished 1"), 1);
}

} // namespace
} // namespace BoardTests
