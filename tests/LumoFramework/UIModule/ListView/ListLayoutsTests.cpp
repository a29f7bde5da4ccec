// The other list layouts (items of different sizes, grids) and the list's drag-end adjustment.
#include "Engine/Core/Debug.h"
#include "Engine/Core/Input.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/GraphicRaycaster.h"
#include "ListViewFixture.h"
#include "LumoFramework/Scripts/Framework/UIModule/ListView/UGridListView.h"
#include "LumoFramework/Scripts/Framework/UIModule/ListView/USimpleDiffSizeListView.h"
#include "LumoFramework/UIModule/UIPanelTest.h"

namespace UIPanelTests
{
namespace
{

// Heights 50, 100, 150, 50, 100, ...
class SteppedItemView : public Lumo::IUListItemView
{
    ENGINE_COMPONENT_DERIVED(SteppedItemView, Lumo::IUListItemView)

public:
    Engine::Vector2 GetItemSize(int index) const override { return {560, 50.0f + 50.0f * (index % 3)}; }
};

class ListLayoutsTest : public UIPanelTest
{
protected:
    void SetUp() override
    {
        UIPanelTest::SetUp();
        root = Engine::GameObject::Create("Root", nullptr, true);
        root->AddComponent<Engine::Canvas>();
        root->AddComponent<Engine::GraphicRaycaster>();
        ListViewTests::ListFixture::Rect(root)->SetSizeDelta({1080, 1920});
        Engine::Screen::SetSize(1080, 1920);
        Frame();
    }

    Engine::GameObject* root = nullptr;
};

TEST_F(ListLayoutsTest, DifferentSizedItemsArePlacedByTheirOwnSizes)
{
    ListViewTests::BasicListFixture<Lumo::USimpleDiffSizeListView> f;
    f.Build(root->transform());
    // The sizes come from this view on the root, not from the cell template, and it must be in
    // place before SetDataCount lays the items out.
    f.list->itemView = root->AddComponent<SteppedItemView>();
    f.list->SetDataCount(10000);
    // Three items take 300 + 3 x 10: 3333 whole groups and one 50-unit item, 9999 gaps.
    EXPECT_FLOAT_EQ(f.scroll->content()->rect().height, 3333 * 300.0f + 50 + 9999 * 10.0f);
    // Ten items start within the first 1000 units (item 10 at 1050): at most 11 cells.
    EXPECT_EQ(f.rendered.front(), 0);
    EXPECT_LE(f.list->cellCount(), 11);
    EXPECT_EQ(f.list->liveCellCount(), static_cast<int>(f.rendered.size()));
    // Item 4 (100 high) starts at 60 + 110 + 160 + 60 = 390 from the top.
    const Engine::Vector2 at = f.list->GetCellRootByIndex(4)->anchoredPosition();
    // Positions count from the content's centre with y upwards: half the height leads to the top
    // edge, then 390 down to the item's start and 50 more to its middle.
    EXPECT_FLOAT_EQ(at.y, f.scroll->content()->rect().height / 2 - (390 + 50));

    const int cells = f.list->cellCount();
    // A group of three takes 330 units. So 35 falls inside item 0, 330 is exactly the start of
    // item 3, and 1001234 is 14 units into item 9102, far down the list.
    for (float offset : {35.0f, 330.0f, 5000.0f, 1001234.0f})
    {
        f.ScrollTo(offset);
        Frame();
        EXPECT_EQ(f.list->cellCount(), cells) << "cells are reused, not added";
    }
    // Item 9 spans 990..1050 and item 10 1050..1200 (spacing included).
    f.rendered.clear();
    // Three groups end at 990 and item 9 takes 60 more, so an offset of 1100 lies 50 units into
    // item 10.
    f.ScrollTo(1100);
    Frame();
    EXPECT_EQ(f.rendered.front(), 10) << "the first item whose span holds the offset comes first";
    EXPECT_NE(f.list->GetCellRootByIndex(10), nullptr);
    EXPECT_EQ(f.list->GetCellRootByIndex(9), nullptr);
}

TEST_F(ListLayoutsTest, AGridFillsRowsAndScrollsByWholeRows)
{
    ListViewTests::BasicListFixture<Lumo::UGridListView> f;
    f.Build(root->transform());
    // Replaces the template's usual 560x100 before SetDataCount, which works out the rows and
    // columns from it.
    ListViewTests::ListFixture::Rect(f.cellTemplate)->SetSizeDelta({180, 100});
    f.list->spacing = {10, 10};
    f.list->SetDataCount(100);
    // (600 - 180) / 190 + 1 = 3 per row; ceil(1000 / 110) + 1 = 11 rows in view.
    EXPECT_EQ(f.list->numPerRow, 3);
    EXPECT_EQ(f.list->m_MaxRow, 11);
    EXPECT_EQ(f.list->liveCellCount(), 33);
    // 100 items at 3 per row need 34 rows, the last holding a single item, with 33 gaps between
    // them: 3730 units.
    EXPECT_FLOAT_EQ(f.scroll->content()->rect().height, 34 * 100.0f + 33 * 10.0f);
    const Engine::Vector2 fifth = f.list->GetCellRootByIndex(4)->anchoredPosition(); // row 1, column 1
    // Column 1 starts at 190, its middle is 90 further, and the content's centre is at 300, which
    // gives -20.
    EXPECT_FLOAT_EQ(fifth.x, 190 + 90 - 300.0f);
    EXPECT_FLOAT_EQ(fifth.y, f.scroll->content()->rect().height / 2 - (110 + 50));

    f.rendered.clear();
    // A row takes 110 units, so 115 passes just one. Row 0 with items 0 to 2 leaves, and its three
    // cells are used again for items 33 to 35.
    f.ScrollTo(115); // one row down: row 11 comes into view
    Frame();
    EXPECT_EQ(f.rendered, (std::vector<int>{33, 34, 35}));
    EXPECT_EQ(f.list->GetCellRootByIndex(2), nullptr);
    EXPECT_EQ(f.list->cellCount(), 33);
}

TEST_F(ListLayoutsTest, AGridTooNarrowForOneItemSaysSo)
{
    ListViewTests::BasicListFixture<Lumo::UGridListView> f;
    f.Build(root->transform());
    ListViewTests::ListFixture::Rect(f.cellTemplate)->SetSizeDelta({700, 100});
    Engine::Debug::Capture log;
    f.list->SetDataCount(10);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "ScrollRect size is too small to contain even one item"));
    EXPECT_EQ(f.list->liveCellCount(), 0);
}

// The list switches existing objects on and off by index here: with a count of 3, items 0 to 2 are
// active and 3 and 4 are not.
TEST_F(ListLayoutsTest, HandPlacedItemsBeyondTheShownCountAreHidden)
{
    ListViewTests::ListFixture f;
    f.Build(root->transform());
    for (int i = 0; i < 5; ++i)
        f.list->lstItems.emplace_back(Engine::GameObject::Create("Item" + std::to_string(i), root->transform(), true));
    f.list->SetDataCount(3);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(f.list->lstItems[i]->activeSelf(), i < 3) << i;
}

TEST_F(ListLayoutsTest, ADragEndPullsTheListBackAndANewDragStopsIt)
{
    Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
    ListViewTests::ListFixture f;
    f.Build(root->transform());
    // Comes after Build, which sets Clamped; a clamped list could not be pulled past its top.
    f.scroll->SetMovementType(Engine::ScrollRect::MovementType::Unrestricted);
    f.list->SetAutoAdjustPosition(true);
    f.list->SetDataCount(50);
    Frame();
    // Drag the list down by 300 pixels past its top (the list sits in the middle of a 1080x1920 screen).
    const Engine::Vector2 from{540, 900};
    Engine::Input::FeedTouchDown(1, from);
    Frame();
    for (int step = 1; step <= 6; ++step)
    {
        // Screen y grows upwards, so a smaller y drags down. Each move gets its own frame, so the
        // drag arrives in six steps of 50.
        Engine::Input::FeedTouchMove(1, {from.x, from.y - 50.0f * step});
        Frame();
    }
    EXPECT_GT(f.scroll->verticalNormalizedPosition(), 1.0f) << "pulled past the top";
    Engine::Input::FeedTouchUp(1, {from.x, from.y - 300});
    Frame();
    EXPECT_TRUE(f.list->isAdjusting());
    Frame(30);
    EXPECT_FALSE(f.list->isAdjusting());
    EXPECT_NEAR(f.scroll->verticalNormalizedPosition(), 1.0f, 1e-3f);

    // A drag that begins while the list is adjusting kills the tween.
    Engine::Input::FeedTouchDown(1, from);
    Frame();
    // This drag stays within the list, whose 50 items take 5490 units, so adjusting also starts
    // after a release that is not past an end.
    Engine::Input::FeedTouchMove(1, {from.x, from.y + 200});
    Frame();
    Engine::Input::FeedTouchUp(1, {from.x, from.y + 200});
    Frame();
    ASSERT_TRUE(f.list->isAdjusting());
    Engine::Input::FeedTouchDown(1, from);
    Frame();
    Engine::Input::FeedTouchMove(1, {from.x, from.y + 100});
    Frame();
    // Checked while the finger is still down, because letting go could start a new adjustment.
    EXPECT_FALSE(f.list->isAdjusting());
    Engine::Input::FeedTouchUp(1, {from.x, from.y + 100});
    Frame();
}

} // namespace
} // namespace UIPanelTests
