// The board effects on real tiles: the merge of a pair with its burst, score float, haptic and sound, the left
// and right tiles, the clamped floats, and the lock display by level and by the press's millisecond time.
#include "Engine/Animation/ParticleSystem.h"
#include "Engine/Animation/SkeletonGraphic.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/SdlRenderer.h"
#include "GameScripts/Helper/VibrateHelper.h"
#include "GameScripts/UIModule/BoardFixture.h"
#include "GameScripts/UIModule/Components/Game/Anim/GameBoardAnim.h"
#include "GameScripts/Utilities/GameUtilities.h"
#include "LumoFramework/Scripts/Framework/I18NModule/I18NComponents.h"
#include "LumoFramework/Scripts/Framework/I18NModule/I18NMgr.h"
#include "Sdk/Haptics/HapticPlayer.h"

#include <cstdint>
#include <cstdio>
#include <optional>

namespace BoardTests
{
namespace
{

using MainGame::GameBoardAnim;
using MainGame::MahjongAddScoreAnim;
using MainGame::MahjongLockedAnim;
using MainGame::MahjongMinusScoreAnim;

// Plays the effects on tiles placed by hand, without dealing a board. NewTile takes a tile from
// the pool, and Link gives tiles the neighbours that decide whether they are locked. A test then
// starts an effect and looks for its nodes among the children of the effect layers.
class GameBoardAnimTest : public BoardTest
{
protected:
    void SetUp() override
    {
        BoardTest::SetUp();
        // Haptics, the text components and the language table are ready before the effects prefab
        // is copied, because its floats and messages use them.
        VibrateHelper::Init();
        Lumo::RegisterI18NComponents();
        Lumo::I18NMgr::S()->Init();
        auto* original = dynamic_cast<Engine::GameObject*>(loader->LoadSync("GameBoardAnim"));
        ASSERT_NE(original, nullptr);
        // Placed under the board's drag node, so the effects share the canvas that is sorted above
        // the tiles.
        effects = Engine::Object::Instantiate(original, board->anim.Get(), false)->GetComponent<GameBoardAnim>();
        ASSERT_NE(effects, nullptr);
    }

    MahjongItem* NewTile(int id, int row, int col, int layer = 0, bool isBack = false)
    {
        Engine::GameObject* node = Lumo::GameObjectPoolMgr::S()->Allocate(MahjongItem::PoolName);
        // Column 8, row 7 is the centre of the content area. A tile spans two units each way, so
        // column 2 lies (2 - 8) / 2 = 3 tile widths to the left. Rows count downwards while y
        // grows upwards, hence the minus sign.
        node->transform()->SetParent(board->content.Get(), false);
        static_cast<Engine::RectTransform*>(node->transform())
            ->SetAnchoredPosition({(col - 8) * MahjongItem::Width / 2, -(row - 7) * MahjongItem::Height / 2});
        node->SetActive(true);
        auto* tile = node->GetComponent<MahjongItem>();
        // The sorting order is three per layer plus two: 2 on the floor, 5 on layer 1.
        tile->Init(id, row, col, layer, 8, 3 * layer + 2, isBack, 1);
        tile->InitPosition();
        return tile;
    }

    static void Link(const std::vector<MahjongItem*>& tiles)
    {
        using GameScripts::Core::Utilities::GameUtilities;
        for (MahjongItem* card : tiles)
        {
            // A tile on a higher layer that overlaps goes to `top`, one beside it on the same
            // layer to `nearby`; lower tiles do not matter. Call this after the tiles are made,
            // because a later one is in nobody's list.
            std::vector<Engine::Ref<MahjongItem>> top, nearby;
            for (MahjongItem* other : tiles)
            {
                if (other->Layer() == card->Layer() && GameUtilities::IsNearbyItem(*card, *other))
                    nearby.emplace_back(other);
                else if (other->Layer() > card->Layer() && GameUtilities::IsTopItem(*card, *other))
                    top.emplace_back(other);
            }
            card->UpdateNearbyItems(top, nearby);
            // Worked out from the lists just handed over, so it has to come second. Tests check
            // Touchable or LockedTop after this.
            card->UpdateBlockState();
        }
    }

    // Frames until the task ends (at most `seconds`); the seconds it took.
    static float Await(const Engine::Task<>& task, float seconds)
    {
        int frames = 0;
        // Counts stepped frames, not real time. At the limit it returns about `seconds` with the
        // task unfinished, so check IsCompleted as well where that matters.
        while (!task.IsCompleted() && frames < static_cast<int>(seconds * 60))
        {
            Frame();
            ++frames;
        }
        return frames / 60.0f;
    }

    template <class T>
    std::vector<T*> Under(const Engine::RectTransform* layer) const
    {
        // Looks at direct children only, in sibling order, and skips those without the component.
        // A node destroyed in the current frame may still be listed until the frame ends.
        std::vector<T*> out;
        for (int i = 0; i < layer->childCount(); ++i)
            if (T* found = layer->GetChild(i)->GetComponent<T>())
                out.push_back(found);
        return out;
    }

    static void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    // A returned tile is switched off, not destroyed, so the reference must still be valid and its
    // node inactive.
    static bool InPool(const Engine::Ref<MahjongItem>& tile) { return tile && !tile->gameObject()->activeSelf(); }

    GameBoardAnim* effects = nullptr;
};

TEST_F(GameBoardAnimTest, AFifthComboMergeBurstsScoresWithItsWordAndReturnsTheTiles)
{
    StartLevel(12);
    Engine::Ref<MahjongItem> a = NewTile(5, 6, 2);
    Engine::Ref<MahjongItem> b = NewTile(5, 6, 12);
    // Both tiles enter their merge state before the effect takes them, as in the other merge
    // tests.
    a->UpdateMergeState();
    b->UpdateMergeState();
    std::vector<std::string> order;
    std::optional<Engine::Vector3> meeting;
    Engine::Task<> merge =
        effects->PlayMergeAnim(a.Get(), b.Get(), 360, 5, 410, false, [&] { order.push_back("combo"); });
    // PlayMergeAnim has moved the tiles under the merge node by the time it returns, before any
    // frame runs.
    EXPECT_EQ(a->transform()->parent()->GetComponent<MainGame::MahjongMergeAnim>() != nullptr, true);
    float meetAt = 0;
    // The score float appears when the tiles meet, so its arrival serves as the clock. The 2 s
    // limit ends the loop if it never comes.
    for (int i = 0; i < 120 && Under<MahjongAddScoreAnim>(effects->animLayer2.Get()).empty(); ++i)
    {
        Frame();
        meetAt += 1.0f / 60;
    }
    // Face-up tiles meet after the 0.1 s settle, the 0.3 s swing and the rush: no turns.
    EXPECT_GT(meetAt, 0.35f);
    // Settle and swing take 0.4 s together, which leaves the rush less than 0.2 s.
    EXPECT_LT(meetAt, 0.6f);
    const auto floats = Under<MahjongAddScoreAnim>(effects->animLayer2.Get());
    ASSERT_EQ(floats.size(), 1u);
    EXPECT_EQ(floats[0]->score->text(), "+360");
    EXPECT_TRUE(floats[0]->spine->gameObject()->activeSelf());
    // The fifth combo brings up a word beside the score; the edge test below shows that a first
    // combo has none.
    EXPECT_EQ(floats[0]->spine->GetCurrent(0)->animationName, "good");
    // The callback has run exactly once by the meeting, not at the end of the task.
    EXPECT_EQ(order, std::vector<std::string>{"combo"});
    ASSERT_FALSE(Sdk::HapticPlayer::Calls().empty());
    EXPECT_EQ(Sdk::HapticPlayer::Calls().back(), (Sdk::HapticPlayer::Call{"constant", 0.35f, 0.25f, 0.04f}));
    // The layer holds the float and the burst, so taking off the float leaves the burst.
    const int bursts = effects->animLayer2->childCount() - 1;
    EXPECT_EQ(bursts, 1);

    // Counted from the meeting, since the frames before it were stepped above.
    const float rest = Await(merge, 2);
    EXPECT_TRUE(merge.IsCompleted());
    EXPECT_GT(rest, 0.1f); // the 0.15 s wait after the meeting
    EXPECT_LT(rest, 0.25f);
    EXPECT_TRUE(InPool(a));
    EXPECT_TRUE(InPool(b));
    // The merge node is gone too, after giving its tiles back.
    EXPECT_EQ(effects->animLayer1->childCount(), 0);
    // Now about 1.15 s after the meeting, past the burst's life and within the float's. The next
    // second makes 2.15 s and ends the float as well.
    Seconds(1.0f);
    EXPECT_EQ(effects->animLayer2->childCount(), 1); // the burst lived 1 s; the float lives 2 s
    Seconds(1.0f);
    EXPECT_EQ(effects->animLayer2->childCount(), 0);
}

TEST_F(GameBoardAnimTest, TheLeftTileBecomesChildZeroAndOneAboveTheOtherStaysAsGiven)
{
    StartLevel(12);
    // In the first case item1 is at column 12 and its partner at column 2, so the partner becomes
    // child 0. In the last the columns are equal, and item1 stays first as the first argument.
    const std::tuple<int, int, int, int, bool> cases[] = {
        // row1, col1, row2, col2, item1 ends left
        {6, 12, 6, 2, false},
        {6, 2, 6, 12, true},
        {2, 6, 10, 6, true}, // same column: one above the other
    };
    for (const auto& [r1, c1, r2, c2, firstLeft] : cases)
    {
        MahjongItem* one = NewTile(7, r1, c1);
        MahjongItem* two = NewTile(7, r2, c2);
        one->UpdateMergeState();
        two->UpdateMergeState();
        effects->PlayMergeAnim(one, two, 10, 1, 410, false, nullptr).Forget();
        // Read before any frame, while both tiles are still under the merge node.
        Engine::Transform* node = one->transform()->parent();
        ASSERT_EQ(node, two->transform()->parent());
        EXPECT_EQ(node->GetChild(0) == one->transform(), firstLeft) << r1 << "," << c1;
        EXPECT_EQ(one->Order(), 3 * 0 + 2); // the move order is lent, the tile's own stays
        // Longer than a whole merge, so the pair is back in the pool before the next case takes
        // tiles from it.
        Seconds(1.0f);
    }
}

TEST_F(GameBoardAnimTest, AScoreFloatNearTheEdgeIsClampedToThreeHundredTwenty)
{
    StartLevel(12);
    // Column 16 lies four tile widths right of the centre. Rows 6 and 8 lie evenly about the
    // middle row, so the pair meets far out on x alone.
    MahjongItem* a = NewTile(3, 6, 16);
    MahjongItem* b = NewTile(3, 8, 16);
    a->UpdateMergeState();
    b->UpdateMergeState();
    Engine::Task<> merge = effects->PlayMergeAnim(a, b, 120, 1, 410, false, nullptr);
    for (int i = 0; i < 120 && Under<MahjongAddScoreAnim>(effects->animLayer2.Get()).empty(); ++i)
        Frame();
    const auto floats = Under<MahjongAddScoreAnim>(effects->animLayer2.Get());
    ASSERT_EQ(floats.size(), 1u);
    EXPECT_FLOAT_EQ(floats[0]->transform()->localPosition().x, 320);
    // A first combo keeps the normal colour and, as checked below, hides the word.
    EXPECT_EQ(floats[0]->score->color(), floats[0]->normalColor);
    EXPECT_FALSE(floats[0]->spine->gameObject()->activeSelf());
}

TEST_F(GameBoardAnimTest, FromLevelTenAPressOnlyAfterMoreThan500MillisecondsShowsTheMinusFloat)
{
    StartLevel(12);
    MahjongItem* covered = NewTile(1, 6, 6);
    MahjongItem* cover = NewTile(2, 6, 6, 1);
    // The cover has the same row and column one layer up, which locks the tile below it.
    Link({covered, cover});
    ASSERT_FALSE(covered->Touchable());
    const std::int64_t now = 1'800'000'000'000;
    // The float is there on return, without a frame, so the checks between presses need no
    // stepping.
    effects->PlayMahjongMinusScoreAnim(covered, 10, now).Forget();
    EXPECT_EQ(covered->LastDeductionTime(), now);
    auto minus = Under<MahjongMinusScoreAnim>(effects->animLayer2.Get());
    ASSERT_EQ(minus.size(), 1u);
    EXPECT_EQ(minus[0]->score->text(), "-10");
    // Only 300 ms after the last press, so no second float is added.
    effects->PlayMahjongMinusScoreAnim(covered, 10, now + 300).Forget();
    EXPECT_EQ(Under<MahjongMinusScoreAnim>(effects->animLayer2.Get()).size(), 1u);
    EXPECT_EQ(covered->LastDeductionTime(), now + 300); // every press shows the locked state
    // The gap runs from the last press, even one that showed no float: 801 - 300 = 501 ms, just
    // over the limit. The press before moved the start from `now` to `now + 300`.
    effects->PlayMahjongMinusScoreAnim(covered, 10, now + 801).Forget();
    EXPECT_EQ(Under<MahjongMinusScoreAnim>(effects->animLayer2.Get()).size(), 2u);
    // The written lock message belongs to the levels below ten; at level 12 the minus float takes
    // its place.
    EXPECT_TRUE(Under<MahjongLockedAnim>(effects->animLayer2.Get()).empty());
    // Longer than the floats' life, so both have removed themselves.
    Seconds(2.1f);
    EXPECT_TRUE(Under<MahjongMinusScoreAnim>(effects->animLayer2.Get()).empty());
}

TEST_F(GameBoardAnimTest, BelowLevelTenAPressShowsOneClampedLockMessageByHowTheTileIsLocked)
{
    StartLevel(3);
    // Two ways to be locked: this tile has another on top of it, while `middle` at column 12 is
    // held between neighbours at columns 10 and 14, one tile away on each side. Each gets its own
    // message.
    MahjongItem* covered = NewTile(1, 6, 2);
    MahjongItem* cover = NewTile(2, 6, 2, 1);
    MahjongItem* left = NewTile(3, 10, 10);
    MahjongItem* middle = NewTile(4, 10, 12);
    MahjongItem* right = NewTile(5, 10, 14);
    Link({covered, cover, left, middle, right});
    ASSERT_TRUE(covered->LockedTop());
    ASSERT_FALSE(middle->Touchable());
    const std::int64_t now = 1'800'000'000'000;

    effects->PlayMahjongMinusScoreAnim(covered, 10, now).Forget();
    auto messages = Under<MahjongLockedAnim>(effects->animLayer2.Get());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0]->message->text(), Lumo::I18NMgr::S()->GetCurrentLanguageStr("Toast_Locked_Top"));
    // Column 2 is three tile widths left of the centre, beyond the limit of 145 to that side.
    EXPECT_FLOAT_EQ(messages[0]->transform()->localPosition().x, -145); // the tile sits far left
    EXPECT_TRUE(Under<MahjongMinusScoreAnim>(effects->animLayer2.Get()).empty());
    // Remembered so that the next press on another tile knows which icons to stop.
    EXPECT_EQ(effects->lastLockAnimItem(), covered);

    // The next locked tile: the old message goes, and so do the first tile's lock icons.
    effects->PlayMahjongMinusScoreAnim(middle, 10, now + 1000).Forget();
    Frame(); // the old message is destroyed at the end of the frame
    messages = Under<MahjongLockedAnim>(effects->animLayer2.Get());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0]->message->text(), Lumo::I18NMgr::S()->GetCurrentLanguageStr("Toast_Locked_Left_Right"));
    // Column 12 is two tile widths to the right, which is beyond the same limit on the other side.
    EXPECT_FLOAT_EQ(messages[0]->transform()->localPosition().x, 145); // and this one far right
    EXPECT_EQ(effects->lastLockAnimItem(), middle);
    for (const auto& icon : middle->locked->locks)
        EXPECT_TRUE(icon->gameObject()->activeSelf());
    // Unlike the score floats, the message does not remove itself when it has faded.
    Seconds(3.0f);
    EXPECT_EQ(Under<MahjongLockedAnim>(effects->animLayer2.Get()).size(), 1u); // faded, kept until the next one
}

TEST_F(GameBoardAnimTest, PressingAnotherLockedTileStopsTheFirstOnesLockIcons)
{
    StartLevel(12);
    // Two separate rows of three, far enough apart not to touch. In each, the middle tile is
    // locked from both sides.
    MahjongItem* a = NewTile(1, 2, 4);
    MahjongItem* aMid = NewTile(2, 2, 6);
    MahjongItem* aRight = NewTile(3, 2, 8);
    MahjongItem* b = NewTile(4, 10, 4);
    MahjongItem* bMid = NewTile(5, 10, 6);
    MahjongItem* bRight = NewTile(6, 10, 8);
    Link({a, aMid, aRight, b, bMid, bRight});
    ASSERT_FALSE(aMid->Touchable());
    effects->PlayMahjongMinusScoreAnim(aMid, 10, 1'000'000).Forget();
    Frame();
    // One visible icon is enough here; what counts is that there is something for the next press
    // to stop.
    bool shown = false;
    for (const auto& icon : aMid->locked->locks)
        shown = shown || icon->gameObject()->activeSelf();
    EXPECT_TRUE(shown);
    // No frame runs before the check, so the first tile's icons must go out within this call. The
    // press is only 100 ms later, but on another tile.
    effects->PlayMahjongMinusScoreAnim(bMid, 10, 1'000'100).Forget();
    for (const auto& icon : aMid->locked->locks)
        EXPECT_FALSE(icon->gameObject()->activeSelf());
}

// A fifth-combo match on real tiles, a tenth of a second after the pair met, drawn through the offscreen renderer
// at the reference size and saved as board_merge.png in the test temp folder.
TEST_F(GameBoardAnimTest, AMergeIsDrawnWithItsBurstScoreAndWord)
{
    auto renderer = Engine::Render::SdlRenderer::CreateOffscreen(kWidth, kHeight);
    ASSERT_TRUE(renderer);
    // Set for most of the test, so the frames below are drawn, not just stepped.
    Engine::Render::Graphics::SetRenderer(renderer.get());
    StartLevel(12);
    // Nine columns by four rows give 36 tiles. Rows 6 and 8 stay empty, so the pair on row 7 has a
    // free lane. Ids run from 1 to 9: row 2, column 8 gives 1 + 10 % 9 = 2.
    std::vector<MahjongItem*> floor;
    for (int col = 0; col <= 16; col += 2)
        for (int row : {2, 4, 10, 12})
            floor.push_back(NewTile(1 + (row + col) % 9, row, col));
    Link(floor);
    MahjongItem* a = NewTile(5, 7, 3);
    // Face down, so this merge also draws a tile turning over.
    MahjongItem* b = NewTile(5, 7, 13, 0, true);
    for (MahjongItem* tile : floor)
        tile->PlayEnterAnim(0);
    a->PlayEnterAnim(0);
    b->PlayEnterAnim(0);
    // Gives the entrance time to play before the pair is taken away.
    Seconds(0.4f);
    a->UpdateMergeState();
    b->UpdateMergeState();
    Engine::Task<> merge = effects->PlayMergeAnim(a, b, 360, 5, 410, false, nullptr);
    for (int i = 0; i < 120 && Under<MahjongAddScoreAnim>(effects->animLayer2.Get()).empty(); ++i)
        Frame();
    // Inside the 0.15 s wait after the meeting, so the tiles, burst, score and word are in the
    // picture together.
    Seconds(0.1f);
    auto* sparks = effects->animLayer2->GetComponentInChildren<Engine::ParticleSystem>();
    ASSERT_NE(sparks, nullptr);
    // A burst node may exist before it has emitted anything, so the live particles are counted as
    // well.
    EXPECT_GT(sparks->particleCount(), 0);
    const std::string path = testing::TempDir() + "board_merge.png";
    EXPECT_TRUE(renderer->ReadPixels().SavePng(path));
    std::printf("screenshot: %s\n", path.c_str());
    // Graphics was given a bare pointer, so it is cleared before the local renderer is destroyed.
    // The remaining frames then run without drawing.
    Engine::Render::Graphics::SetRenderer(nullptr);
    // Lets the merge finish and return its tiles before the fixture is torn down.
    Await(merge, 2);
}

} // namespace
} // namespace BoardTests
