// Packaged levels played from the home screen by taps only: one game clears the board, another strands it on
// purpose, shuffles through the revive dialog and then clears it.
#include "GameScripts/App/PlayFixture.h"
#include "GameScripts/Manager/UserMgr.h"

namespace
{

using namespace PlayFixture;

using PackagedLevelTest = PlayTest;

TEST_F(PackagedLevelTest, LevelSixtyOnePlayedByTapsToTheSuccessScreen)
{
    OpenLevelFromHome(61);
    const int tiles = Find<GamePanel>()->board()->GetMahjongCount();
    ASSERT_GT(tiles, 40);

    PlayTowards(Goal::Clear);
    // PlayTowards returns on a dead end as well as on a win, so the revive dialog has to be ruled
    // out first.
    ASSERT_EQ(ReviveDialog(), nullptr) << "stranded with " << Find<GamePanel>()->board()->GetMahjongCount();
    ASSERT_NE(Find<MainGame::SucceedPanel>(), nullptr);
    EXPECT_EQ(Find<GamePanel>()->board()->GetMahjongCount(), 0);
    // The save moves on with the win, while the success screen is still open: 61 becomes 62.
    EXPECT_EQ(SaveData::GameLevel(), 62);
    const auto wins = Events("Game_Level_Suc");
    ASSERT_EQ(wins.size(), 1u);
    EXPECT_EQ(Param(wins[0], "shuffle"), 0);
    EXPECT_EQ(Find<GamePanel>()->score(), Find<GamePanel>()->board()->Score());
}

TEST_F(PackagedLevelTest, StrandedLevelShufflesFromTheReviveDialogAndIsThenCleared)
{
    OpenLevelFromHome(64);
    const int shuffles = UserMgr::S()->Shuffle();
    // The count is taken before play as the base for the later check that one shuffle was spent.
    ASSERT_GT(shuffles, 0);

    // When the look-ahead finds no line to a dead end, the first offered pair is tapped instead,
    // so stranding is asserted below rather than assumed.
    PlayTowards(Goal::Strand);
    Lumo::AbstractPanel* revive = ReviveDialog();
    ASSERT_NE(revive, nullptr) << "no dead end reached";
    EXPECT_GT(Find<GamePanel>()->board()->GetMahjongCount(), 2);
    EXPECT_TRUE(Find<GamePanel>()->board()->CanMergeGroups().empty());
    EXPECT_EQ(Find<GamePanel>()->gameState, GameState::Finished);
    MyButton* shuffle = ButtonNamed(*revive, "+Shuffle");
    if (!shuffle)
        GTEST_SKIP() << "the revive dialog has no shuffle button yet";
    Step(30); // the dialog's pop-in
    Tap(*shuffle);
    // Playing() needs the Gaming state, so this also waits for the board to come back from
    // Finished.
    ASSERT_TRUE(StepUntil([] { return !ReviveDialog() && Playing(); }));
    EXPECT_EQ(UserMgr::S()->Shuffle(), shuffles - 1);
    EXPECT_FALSE(Find<GamePanel>()->board()->CanMergeGroups().empty());

    PlayTowards(Goal::Clear);
    ASSERT_EQ(ReviveDialog(), nullptr) << "stranded again with " << Find<GamePanel>()->board()->GetMahjongCount();
    ASSERT_NE(Find<MainGame::SucceedPanel>(), nullptr);
    EXPECT_EQ(SaveData::GameLevel(), 65);
    const auto wins = Events("Game_Level_Suc");
    ASSERT_EQ(wins.size(), 1u);
    // The win reports the shuffle spent in the revive dialog, where an unaided win reports 0.
    EXPECT_EQ(Param(wins[0], "shuffle"), 1);
}

} // namespace
