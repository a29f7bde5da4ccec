// Touch handling on a dealt board through pointer input only: taps, presses, two fingers and drags, the locked
// presses with their one clock sample, the click-sound rotation, and the input gate.
#include "BoardFixture.h"
#include "GameScripts/Helper/AudioHelper.h"
#include "GameScripts/Utilities/TimeUtilities.h"
#include "LumoFramework/Scripts/Framework/AudioModule/AudioMgr.h"

namespace BoardTests
{
namespace
{

using Lumo::AudioMgr;

// One layer of eight tiles in four pairs: A (0,0) (0,4), B (0,8) (0,12), C (4,0) (4,2), D (4,4) (8,8). The second
// C sits between the first C and the first D, so it is locked on both sides.
class TouchTest : public BoardTest
{
protected:
    // Every test starts from the same dealt board in play, with the events of the touch handle
    // recorded into the members below and the sound counter set past everything already played.
    void SetUp() override
    {
        BoardTest::SetUp();
        const auto info = Custom(60, {{{0, 0}, {0, 4}, {0, 8}, {0, 12}, {4, 0}, {4, 2}, {4, 4}, {8, 8}}}, 4);
        StartLevel(60, &info);
        CreateAndWait();
        ASSERT_EQ(host->gameState, GameState::Gaming);
        const std::vector<MahjongItem*> tiles = Tiles();
        ASSERT_EQ(tiles.size(), 8u);
        // Tiles() follows the order of the layout above, so a1 is (0,0) and d1 is (4,4). The
        // second D at (8,8) gets no pointer because no test touches it.
        a1 = tiles[0], a2 = tiles[1], b1 = tiles[2], b2 = tiles[3], c1 = tiles[4], c2 = tiles[5], d1 = tiles[6];
        handle = board->TouchHandle();
        handle->OnMergeMahjong += Engine::Action<MahjongItem*, MahjongItem*>([this](MahjongItem* x, MahjongItem* y)
                                                                             { merges.emplace_back(x, y); });
        handle->OnCleanCombo += Engine::Action<MahjongItem*, std::int64_t>([this](MahjongItem* x, std::int64_t now)
                                                                           { locks.emplace_back(x, now); });
        handle->OnNeedUpdateLayer += Engine::Action<>([this] { ++layerUpdates; });
        Frames(30);
        // One sound is played just to learn its id: units started later are looked for from the
        // next id on. The 60 frames after it let the clip end, since a clip still playing would be
        // restarted in place and the first tap would show no new id.
        nextSound = AudioMgr::AudioUnit::GetAudioUnitByID(AudioHelper::S()->PlaySoundShoot("tile_click_2"))->id() + 1;
        Frames(60);
    }

    // The one-shot sounds started since the last call, by name.
    std::vector<std::string> Sounds()
    {
        std::vector<std::string> out;
        // The bound moves with nextSound, so each hit reopens a window of 64 ids. Starting at 10,
        // a unit found at 12 sets nextSound to 13 and the scan then runs to 76. Ids without a unit
        // are skipped.
        for (int id = nextSound; id < nextSound + 64; ++id)
            if (auto unit = AudioMgr::AudioUnit::GetAudioUnitByID(id))
            {
                out.push_back(unit->audioName());
                nextSound = id + 1;
            }
        return out;
    }

    // A tap, the sounds it started, then a second for them to finish (a clip still playing is restarted in place).
    std::vector<std::string> TapAndListen(const MahjongItem* tile)
    {
        Tap(tile);
        std::vector<std::string> heard = Sounds();
        Frames(60);
        // The result is dropped on purpose: this call only moves nextSound past whatever started
        // during the wait, so it isn't credited to the next tap.
        Sounds();
        return heard;
    }

    // Down and Up each step one frame, so the board has handled the event before the test looks at
    // it. The finger id keeps overlapping presses apart.
    static void Down(const MahjongItem* tile, int finger)
    {
        Engine::Input::FeedTouchDown(finger, ScreenOf(tile));
        Frame();
    }
    static void Up(const MahjongItem* tile, int finger)
    {
        Engine::Input::FeedTouchUp(finger, ScreenOf(tile));
        Frame();
    }
    // Presses `tile`, drags it in steps to `to` (screen pixels) and releases there.
    static void Drag(const MahjongItem* tile, Engine::Vector2 to, bool release = true)
    {
        // Taken before the press, because the tile follows the finger and its own position stops
        // being the start of the path.
        const Engine::Vector2 from = ScreenOf(tile);
        Engine::Input::FeedTouchDown(1, from);
        Frame();
        for (int step = 1; step <= 8; ++step)
        {
            // The cast keeps the division from truncating to 0 for steps 1 to 7. A 300 pixel drag
            // moves 37.5 pixels a frame, and step 8 lands on `to`.
            Engine::Input::FeedTouchMove(1, from + (to - from) * (static_cast<float>(step) / 8));
            Frame();
        }
        // Without the release, finger 1 stays down and the caller has to feed its touch-up.
        if (!release)
            return;
        Engine::Input::FeedTouchUp(1, to);
        Frame();
    }

    MahjongItem *a1, *a2, *b1, *b2, *c1, *c2, *d1;
    MainGame::GameBoardTouchHandle* handle = nullptr;
    std::vector<std::pair<MahjongItem*, MahjongItem*>> merges;
    std::vector<std::pair<MahjongItem*, std::int64_t>> locks;
    int layerUpdates = 0;
    // Lowest audio unit id that Sounds() has not looked past yet.
    int nextSound = 0;
};

TEST_F(TouchTest, TapSelectsAndASecondTapDeselectsWithTheTapSound)
{
    EXPECT_EQ(TapAndListen(a1), std::vector<std::string>{"tile_click_2"});
    EXPECT_EQ(handle->SelectedItem(), a1);
    EXPECT_TRUE(a1->Selected());
    EXPECT_EQ(TapAndListen(a1), std::vector<std::string>{"tile_click_2"});
    EXPECT_EQ(handle->SelectedItem(), nullptr);
    EXPECT_FALSE(a1->Selected());
    EXPECT_TRUE(merges.empty());
}

TEST_F(TouchTest, TappingTheSecondTileOfAPairMatchesAndNothingStaysSelected)
{
    Tap(a1);
    Tap(a2);
    ASSERT_EQ(merges.size(), 1u);
    // The tile selected first comes first in the pair.
    EXPECT_EQ(merges[0], std::make_pair(a1, a2));
    EXPECT_EQ(handle->SelectedItem(), nullptr);
}

TEST_F(TouchTest, APressOnTheMatchOfTheSelectionMatchesAtOnceAndItsReleaseDoesNothing)
{
    Tap(a1);
    Down(a2, 1);
    // Checked before the finger lifts, so the match must come from the press. The release must
    // then neither report a second merge nor select a2.
    ASSERT_EQ(merges.size(), 1u);
    EXPECT_EQ(merges[0], std::make_pair(a1, a2));
    Up(a2, 1);
    EXPECT_EQ(merges.size(), 1u);
    EXPECT_EQ(handle->SelectedItem(), nullptr);
}

TEST_F(TouchTest, TwoFingersMatchAndDeselectAThirdTile)
{
    // b1 is selected by a finished tap while a1 is only held, so the press on a2 has two
    // candidates. It has to pair with the held a1, and the selection of b1 is dropped.
    Tap(b1);
    Down(a1, 1);
    Down(a2, 2);
    ASSERT_EQ(merges.size(), 1u);
    EXPECT_EQ(merges[0], std::make_pair(a1, a2));
    EXPECT_FALSE(b1->Selected());
    EXPECT_EQ(handle->SelectedItem(), nullptr);
    Up(a1, 1);
    Up(a2, 2);
    EXPECT_EQ(merges.size(), 1u);
    EXPECT_EQ(handle->SelectedItem(), nullptr);
}

TEST_F(TouchTest, ASecondFingerOnAnotherFaceTakesThePress)
{
    Down(a1, 1);
    Down(b1, 2);
    EXPECT_EQ(handle->PressedItem(), b1);
    Up(a1, 1);
    EXPECT_EQ(handle->SelectedItem(), nullptr) << "the first finger's release does nothing";
    Up(b1, 2);
    EXPECT_EQ(handle->SelectedItem(), b1);
    EXPECT_TRUE(merges.empty());
}

TEST_F(TouchTest, ALockedPressBreaksTheComboOnceWithOneClockSampleAndKeepsTheHeldTile)
{
    Down(a1, 1);
    // The two samples bracket the press: the time handed to the event must lie between them. Both
    // bounds are inclusive because all of it can fall within one millisecond.
    const std::int64_t before = GameScripts::Core::Utilities::TimeUtilities::CurrentTimeMillis();
    Down(c2, 2);
    const std::int64_t after = GameScripts::Core::Utilities::TimeUtilities::CurrentTimeMillis();
    ASSERT_EQ(locks.size(), 1u);
    EXPECT_EQ(locks[0].first, c2);
    EXPECT_GE(locks[0].second, before);
    EXPECT_LE(locks[0].second, after);
    // The locked press doesn't replace the held tile, which is why the later release of a1 still
    // selects it.
    EXPECT_EQ(handle->PressedItem(), a1);
    Up(c2, 2);
    Up(a1, 1);
    EXPECT_EQ(handle->SelectedItem(), a1);
}

TEST_F(TouchTest, NothingReachesTheBoardOutsidePlayOrOnAMatchedTile)
{
    host->gameState = GameState::Finished;
    Tap(a1);
    Down(c2, 1);
    Up(c2, 1);
    EXPECT_EQ(handle->SelectedItem(), nullptr);
    EXPECT_TRUE(locks.empty());
    // Play is resumed first, so that the tap on b1 can only be refused for its merged state and
    // not by the gate.
    host->gameState = GameState::Gaming;
    b1->UpdateMergeState();
    Tap(b1);
    EXPECT_EQ(handle->SelectedItem(), nullptr);
}

TEST_F(TouchTest, DraggingATileOntoItsPairMatchesWhereItWasDropped)
{
    // The drop is 30 pixels off the centre of a2, so a match doesn't need an exact hit.
    Drag(a1, ScreenOf(a2) + Engine::Vector2{30, 0});
    ASSERT_EQ(merges.size(), 1u);
    EXPECT_EQ(merges[0], std::make_pair(a1, a2));
    EXPECT_TRUE(a1->Merged() && a2->Merged());
}

TEST_F(TouchTest, ADropOnNothingFliesBackStillSelectedAndReturnsUnderItsLayer)
{
    // Remembered before the drag, which moves the tile under board->anim.
    Engine::Transform* layer = a1->transform()->parent();
    Drag(a1, ScreenOf(a1) + Engine::Vector2{0, -300}, false);
    EXPECT_TRUE(a1->IsMoving());
    EXPECT_TRUE(handle->IsDragging());
    EXPECT_EQ(a1->transform()->parent(), board->anim.Get());
    // The shadow sorts one below its tile, so 399 means a move order of 400. Back home it is 1,
    // one below order 2.
    EXPECT_EQ(a1->shadowCanvas->sortingOrder(), 399);
    Engine::Input::FeedTouchUp(1, ScreenOf(a1));
    Frames(20);
    EXPECT_EQ(a1->transform()->parent(), layer);
    EXPECT_EQ(a1->transform()->position(), a1->OriginPosition());
    EXPECT_EQ(a1->shadowCanvas->sortingOrder(), 1);
    EXPECT_TRUE(a1->Selected());
    EXPECT_EQ(layerUpdates, 1);
    EXPECT_FALSE(handle->IsDragging());
    EXPECT_TRUE(merges.empty());
}

TEST_F(TouchTest, ADropOnALockedTileOfTheSameFaceBreaksTheComboAndFliesBack)
{
    // c2 stays locked between c1 and d1 even while c1 is lifted off its side, so the equal face
    // doesn't help.
    Drag(c1, ScreenOf(c2) + Engine::Vector2{10, 0});
    ASSERT_EQ(locks.size(), 1u);
    EXPECT_EQ(locks[0].first, c2);
    Frames(20);
    EXPECT_EQ(c1->transform()->position(), c1->OriginPosition());
    EXPECT_TRUE(c1->Selected());
    EXPECT_TRUE(merges.empty());
}

TEST_F(TouchTest, ARefusedReleaseOfADraggedTileStillBringsItHome)
{
    Engine::Transform* layer = a1->transform()->parent();
    Drag(a1, ScreenOf(a2), false);
    // Play ends while the tile hangs over its match. The release may not merge any more, but it
    // must still end the drag, or the tile would stay under board->anim.
    host->gameState = GameState::Finished;
    Engine::Input::FeedTouchUp(1, ScreenOf(a2));
    Frames(20);
    EXPECT_TRUE(merges.empty());
    EXPECT_EQ(a1->transform()->parent(), layer);
    EXPECT_EQ(a1->transform()->position(), a1->OriginPosition());
    EXPECT_FALSE(handle->IsDragging());
}

TEST_F(TouchTest, SelectionChangesRotateTheClickSounds)
{
    std::vector<std::string> heard;
    // A first selection, five changes, a deselection, and a new first selection that restarts the rotation.
    for (MahjongItem* tile : {a1, b1, c1, d1, a1, b1, b1, c1, d1})
        for (const std::string& sound : TapAndListen(tile))
            heard.push_back(sound);
    // The changes to b1, c1, d1, a1 and b1 give sd3, sd2, sd4, sd2, sd4: sd3 opens the run, then
    // sd2 and sd4 alternate. The second tap on b1 deselects with the plain sound, so c1 counts as
    // a first selection and d1 gets sd3 again. No two tiles in a row share a face, so nothing
    // merges.
    EXPECT_EQ(heard, (std::vector<std::string>{"tile_click_2", "tile_click_sd3", "tile_click_sd2", "tile_click_sd4",
                                               "tile_click_sd2", "tile_click_sd4", "tile_click_2", "tile_click_2",
                                               "tile_click_sd3"}));
}

} // namespace
} // namespace BoardTests
