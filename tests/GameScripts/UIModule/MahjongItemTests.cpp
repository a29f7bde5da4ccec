// One tile from the "MahjongItem" template: its bound parts, placement, ids, sorting, states, the free rule on
// hand-made neighbour lists, and its timed animations.
#include "BoardFixture.h"
#include "Engine/UI/Image.h"
#include "GameScripts/Utilities/GameUtilities.h"

namespace BoardTests
{
namespace
{

using MainGame::MahjongLocalState;
using MainGame::MahjongState;

class MahjongItemTest : public BoardTest
{
protected:
    // Takes a tile from the pool and sets it up as a board tile. The sorting order is 3 * layer +
    // 2, which gives 2 on layer 0 and 8 on layer 2, leaving room for the shadow one below and the
    // locks one above.
    MahjongItem* NewTile(int id, int row, int col, int layer = 0, int middle = 8, bool isBack = false)
    {
        Engine::GameObject* node = Lumo::GameObjectPoolMgr::S()->Allocate(MahjongItem::PoolName);
        node->transform()->SetParent(board->content.Get(), false);
        node->SetActive(true);
        auto* tile = node->GetComponent<MahjongItem>();
        tile->Init(id, row, col, layer, middle, 3 * layer + 2, isBack, 1);
        return tile;
    }

    // Neighbour lists as the board builds them, over the given tiles.
    static void Link(const std::vector<MahjongItem*>& tiles)
    {
        using GameScripts::Core::Utilities::GameUtilities;
        // Each tile is compared with the whole list. Tiles of its own layer can become neighbours,
        // those of any higher layer can become covers, and lower ones land in neither list.
        for (MahjongItem* card : tiles)
        {
            std::vector<Engine::Ref<MahjongItem>> top, nearby;
            for (MahjongItem* other : tiles)
            {
                if (other->Layer() == card->Layer() && GameUtilities::IsNearbyItem(*card, *other))
                    nearby.emplace_back(other);
                else if (other->Layer() > card->Layer() && GameUtilities::IsTopItem(*card, *other))
                    top.emplace_back(other);
            }
            // The lists go in first, because UpdateBlockState works out the state from them.
            card->UpdateNearbyItems(top, nearby);
            card->UpdateBlockState();
        }
    }
};

TEST_F(MahjongItemTest, TheTemplateBindsEveryPart)
{
    MahjongItem* tile = NewTile(5, 0, 0);
    EXPECT_TRUE(tile->content && tile->canvas && tile->icon && tile->shadow && tile->back && tile->mask &&
                tile->locked && tile->spine && tile->shadowCanvas);
    EXPECT_EQ(tile->locked->locks.size(), 2u);
    EXPECT_TRUE(tile->locked->canvas);
    EXPECT_EQ(tile->icon->sprite()->name(), "cardface_bamboos5");
    EXPECT_NE(tile->spine->skeletonData.Get(), nullptr);
    EXPECT_FALSE(tile->curve.keys().empty());
}

TEST_F(MahjongItemTest, InitPlacesTheBodyOnTheSideItFliesInFromAndKeepsBothIds)
{
    // Column 8 equals the middle column and counts as the right side, so the body waits at +1080.
    // Column 7 is the first on the left and waits at -1080.
    MahjongItem* onMiddle = NewTile(352, 0, 8, 0, 8);
    EXPECT_EQ(onMiddle->content->localPosition(), Engine::Vector3(1080, 0, 0));
    MahjongItem* leftOfMiddle = NewTile(352, 0, 7, 0, 8);
    EXPECT_EQ(leftOfMiddle->content->localPosition(), Engine::Vector3(-1080, 0, 0));

    // A three-digit id is split: 352 gives the id 35 and keeps 352 as the icon id. After
    // Replace(35) both are 35.
    EXPECT_EQ(onMiddle->Id(), 35);
    EXPECT_EQ(onMiddle->IconId(), 352);
    EXPECT_EQ(onMiddle->icon->sprite()->name(), "cardface_flower3");
    onMiddle->Replace(35, true);
    EXPECT_EQ(onMiddle->Id(), 35);
    EXPECT_EQ(onMiddle->IconId(), 35);
    // rfind from position 0 is a starts-with test. Only the prefix is checked, so any flower
    // picture passes.
    EXPECT_EQ(onMiddle->icon->sprite()->name().rfind("cardface_flower", 0), 0u);
    EXPECT_TRUE(onMiddle->back->activeSelf());
    EXPECT_EQ(onMiddle->canvas->alpha(), 1);
    EXPECT_FALSE(onMiddle->spine->gameObject()->activeSelf());
}

TEST_F(MahjongItemTest, DeductionNeedsMoreThan500Milliseconds)
{
    MahjongItem* tile = NewTile(1, 0, 0);
    EXPECT_TRUE(tile->IsDeduction(1000)) << "a fresh tile was never shown locked";
    tile->ShowLockedState(1000);
    EXPECT_EQ(tile->LastDeductionTime(), 1000);
    // The limit is exclusive: 1500 - 1000 is exactly 500 and still too early, while 501 is enough.
    EXPECT_FALSE(tile->IsDeduction(1500));
    EXPECT_TRUE(tile->IsDeduction(1501));
}

TEST_F(MahjongItemTest, AMoveOrderShiftsShadowAndLocksUntilTheLayerOrderComesBack)
{
    MahjongItem* tile = NewTile(1, 0, 0, 2);
    tile->UpdateMoveOrder(40);
    EXPECT_EQ(tile->shadowCanvas->sortingOrder(), 39);
    EXPECT_EQ(tile->locked->canvas->sortingOrder(), 41);
    // Order() keeps the layer order, 3 * 2 + 2 = 8, while the tile is sorted at 40.
    // UpdateLayerOrder goes back to it, with the shadow at 7 and the locks at 9.
    EXPECT_EQ(tile->Order(), 8);
    tile->UpdateLayerOrder();
    EXPECT_EQ(tile->shadowCanvas->sortingOrder(), 7);
    EXPECT_EQ(tile->locked->canvas->sortingOrder(), 9);
}

TEST_F(MahjongItemTest, FreeRuleTable)
{
    struct Case
    {
        const char* what;
        std::vector<std::array<int, 3>> others; // layer, row, col around a tile at layer 0, (2, 4)
        MahjongLocalState state;
        bool covered;
    };
    // A tile spans two rows and two columns, here rows 2-3 and columns 4-5. A side neighbour is
    // exactly two columns away and less than two rows off. Any overlap from a higher layer gives
    // Top, but the tile is covered only when all four cells are hidden: (3,5) hides one cell,
    // while (2,3) and (2,5) hide one column each and together cover it. The three quarters leave
    // cell (3,5) open.
    const Case cases[] = {
        {"alone", {}, MahjongLocalState::None, false},
        {"right neighbour one row down", {{0, 3, 6}}, MahjongLocalState::Right, false},
        {"left neighbour", {{0, 2, 2}}, MahjongLocalState::Left, false},
        {"both sides", {{0, 2, 2}, {0, 1, 6}}, MahjongLocalState::Left | MahjongLocalState::Right, false},
        {"three columns away is no neighbour", {{0, 2, 7}}, MahjongLocalState::None, false},
        {"two rows away is no neighbour", {{0, 4, 6}}, MahjongLocalState::None, false},
        {"quarter cover", {{1, 3, 5}}, MahjongLocalState::Top, false},
        {"full cover", {{1, 2, 4}}, MahjongLocalState::Top, true},
        {"two halves across", {{1, 2, 3}, {1, 2, 5}}, MahjongLocalState::Top, true},
        {"two halves down", {{1, 1, 4}, {1, 3, 4}}, MahjongLocalState::Top, true},
        {"four quarters", {{1, 1, 3}, {1, 1, 5}, {1, 3, 3}, {1, 3, 5}}, MahjongLocalState::Top, true},
        {"three quarters", {{1, 1, 3}, {1, 1, 5}, {1, 3, 3}}, MahjongLocalState::Top, false},
        {"two layers up", {{2, 2, 5}}, MahjongLocalState::Top, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        MahjongItem* tile = NewTile(1, 2, 4);
        std::vector<MahjongItem*> tiles{tile};
        for (const auto& [layer, row, col] : c.others)
            tiles.push_back(NewTile(2, row, col, layer));
        Link(tiles);
        EXPECT_EQ(tile->LocalState(), c.state);
        EXPECT_EQ(tile->IsCovered(), c.covered);
        // One blocked side still leaves a tile touchable; both sides or anything on top does not.
        // Comparing whole values is enough because no case mixes Top with a side.
        EXPECT_EQ(tile->Touchable(),
                  c.state != MahjongLocalState::Top && c.state != (MahjongLocalState::Left | MahjongLocalState::Right));
        // Matched tiles lock nothing.
        for (std::size_t i = 1; i < tiles.size(); ++i)
            tiles[i]->UpdateMergeState();
        // The lists from Link still hold the matched tiles, so the state is free only because the
        // update passes over merged ones.
        tile->UpdateBlockState();
        EXPECT_EQ(tile->LocalState(), MahjongLocalState::None);
        EXPECT_FALSE(tile->IsCovered());
        // The next case builds its own tiles, so these are removed first.
        for (MahjongItem* t : tiles)
            t->DoDestroy();
    }
}

TEST_F(MahjongItemTest, AFreeTileClearsItsMaskAndALockedOneKeepsIt)
{
    MahjongItem* tile = NewTile(1, 2, 4);
    MahjongItem* over = NewTile(2, 2, 4, 1);
    // Darkened by hand to make the difference visible: the linked update leaves the mask alone
    // while the tile is covered and clears it once the cover is matched.
    tile->mask->SetColor({0, 0, 0, 0.5f});
    Link({tile, over});
    EXPECT_EQ(tile->mask->color().a, 0.5f);
    over->UpdateMergeState();
    tile->UpdateBlockState();
    EXPECT_EQ(tile->mask->color(), Engine::Color(0, 0, 0, 0));
}

TEST_F(MahjongItemTest, TouchingEdgesDoNotIntersect)
{
    MahjongItem* a = NewTile(1, 0, 0);
    MahjongItem* b = NewTile(1, 0, 2);
    // Positions are set directly, so the result depends on the tile width and not on the grid. At
    // exactly one width the edges only touch; one unit closer they overlap, whichever tile is
    // asked.
    a->transform()->SetLocalPosition({0, 0, 0});
    b->transform()->SetLocalPosition({MahjongItem::Width, 0, 0});
    EXPECT_FALSE(a->CheckIntersect(*b));
    b->transform()->SetLocalPosition({MahjongItem::Width - 1, 0, 0});
    EXPECT_TRUE(a->CheckIntersect(*b));
    EXPECT_TRUE(b->CheckIntersect(*a));
}

TEST_F(MahjongItemTest, SelectionTurnsAFaceDownTileAndAGuidedTileKeepsItsSelection)
{
    MahjongItem* tile = NewTile(1, 2, 4, 0, 8, true);
    // Init leaves the body 1080 units off to the side, so it is put at rest before the selection
    // animates it.
    tile->content->SetLocalPosition(Engine::Vector3::zero());
    ASSERT_TRUE(tile->back->activeSelf());
    tile->ShowSelectState(false);
    EXPECT_TRUE(tile->IsTurning());
    Frames(8); // 0.13 s: still closing in
    EXPECT_TRUE(tile->back->activeSelf());
    Frames(8); // 0.27 s: the turn (0.23 s) is over
    EXPECT_FALSE(tile->back->activeSelf());
    EXPECT_FALSE(tile->IsTurning());
    EXPECT_TRUE(tile->spine->gameObject()->activeSelf());

    tile->AddGuideState();
    // Refused while the guide state is on, so the request has to be made again after
    // CleanGuideState.
    tile->RemoveSelectState();
    EXPECT_TRUE(tile->Selected()) << "a guided tile stays selected";
    tile->CleanGuideState();
    tile->RemoveSelectState();
    EXPECT_FALSE(tile->Selected());
    // A third of a second, longer than the 0.23 s turn back.
    Frames(20);
    EXPECT_TRUE(tile->back->activeSelf()) << "turned back when deselected";
    EXPECT_FALSE(tile->spine->gameObject()->activeSelf());
}

TEST_F(MahjongItemTest, ASelectedTileSlidesAwayFromItsOneBlockedSide)
{
    MahjongItem* tile = NewTile(1, 2, 4);
    MahjongItem* left = NewTile(2, 2, 2);
    Link({tile, left});
    tile->content->SetLocalPosition(Engine::Vector3::zero());
    tile->ShowSelectState(false);
    Frames(30);
    // The blocker is on the left, so the body moves 60 units to the right and returns to 0 when
    // deselected.
    EXPECT_NEAR(tile->content->localPosition().x, 60, 0.01f);
    tile->RemoveSelectState();
    Frames(10);
    EXPECT_NEAR(tile->content->localPosition().x, 0, 0.01f);
}

TEST_F(MahjongItemTest, AShuffleGathersATileOntoTheLayerOrigin)
{
    MahjongItem* tile = NewTile(1, 2, 4);
    tile->transform()->SetLocalPosition({80, 0, 0});
    tile->PlayNewShuffleEnterAnim();
    // 0.2 s outward to 200 units, then 0.25 + 200 / 200 x 0.05 = 0.30 s of spiral.
    Frames(6);
    // After 6 frames, 0.1 s, the tile is still on its way out from 80 to 200. After 38 frames,
    // about 0.63 s, the 0.5 s of both phases are over.
    EXPECT_GT(tile->transform()->localPosition().x, 80);
    Frames(32);
    EXPECT_LT(tile->transform()->localPosition().magnitude(), 0.01f);
    EXPECT_EQ(tile->shadow->color().a, 0);

    MahjongItem* centred = NewTile(1, 2, 6);
    centred->transform()->SetLocalPosition({0.005f, 0, 0});
    centred->PlayNewShuffleEnterAnim();
    // No frame is stepped here: at 0.005 units from the origin the tile is put on it within the
    // call itself.
    EXPECT_EQ(centred->transform()->localPosition(), Engine::Vector3::zero()) << "no spiral at the origin";
}

} // namespace
} // namespace BoardTests
