// The recycling list: a bounded set of cells follows the view over thousands of items, re-binding only the items
// that come into view.
#include "Engine/Tween/Tweens.h"
#include "ListViewFixture.h"
#include "LumoFramework/UIModule/UIPanelTest.h"

#include <cmath>

namespace UIPanelTests
{
namespace
{

class ListViewTest : public UIPanelTest
{
protected:
    void SetUp() override
    {
        UIPanelTest::SetUp();
        Engine::GameObject* root = Engine::GameObject::Create("Root", nullptr, true);
        root->AddComponent<Engine::Canvas>();
        ListViewTests::ListFixture::Rect(root)->SetSizeDelta({1080, 1920});
        m_List.Build(root->transform());
        Frame();
    }

    ListViewTests::ListFixture m_List;
};

TEST_F(ListViewTest, TenThousandItemsKeepOnlyTheVisibleCells)
{
    m_List.list->SetDataCount(10000);
    // ceil(1000 / 110) + 1 cells, for items 0 to 10.
    EXPECT_EQ(m_List.list->liveCellCount(), 11);
    EXPECT_EQ(m_List.rendered, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_FLOAT_EQ(m_List.list->cellPrecent(), 1.0f / 9999.0f);
    EXPECT_FLOAT_EQ(m_List.scroll->content()->rect().height, 10000 * 100.0f + 9999 * 10.0f);

    for (float offset = 0; offset < 400000; offset += 3700)
    {
        m_List.ScrollTo(offset);
        Frame();
        EXPECT_LE(m_List.list->cellCount(), 11);
        const int first = static_cast<int>(offset / 110);
        ASSERT_NE(m_List.list->GetCellRootByIndex(first), nullptr) << offset;
        EXPECT_EQ(m_List.list->GetCellRootByIndex(first)->GetComponentInChildren<Engine::Text>(true)->text(),
                  "Item " + std::to_string(first + 1));
    }
}

TEST_F(ListViewTest, OnlyTheNewlyVisibleItemIsRenderedAfterScrollingOneItem)
{
    m_List.list->SetDataCount(100);
    m_List.rendered.clear();
    m_List.ScrollTo(60); // less than one item: the start index stays
    Frame();
    EXPECT_TRUE(m_List.rendered.empty());
    m_List.ScrollTo(115);
    Frame();
    EXPECT_EQ(m_List.rendered, std::vector<int>{11});
    EXPECT_EQ(m_List.list->GetCellRootByIndex(0), nullptr);
    // The cell that showed item 1 still shows it, untouched.
    EXPECT_EQ(m_List.list->GetCellRootByIndex(1)->GetComponentInChildren<Engine::Text>(true)->text(), "Item 2");
}

TEST_F(ListViewTest, AForcedRefreshRendersEveryVisibleItemOnce)
{
    m_List.list->SetDataCount(30);
    m_List.rendered.clear();
    m_List.list->ForceRefreshListView();
    EXPECT_EQ(m_List.rendered, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(m_List.list->cellCount(), 11);
}

TEST_F(ListViewTest, ASingleItemListClampsItsNextMove)
{
    m_List.list->SetDataCount(1);
    EXPECT_TRUE(std::isinf(m_List.list->cellPrecent()));
    EXPECT_EQ(m_List.list->liveCellCount(), 1);
    m_List.list->Move2Next(); // an infinite step is clamped, not thrown into the scroll view
    Frame(20);
    const float position = m_List.scroll->verticalNormalizedPosition();
    EXPECT_TRUE(position >= 0.0f && position <= 1.0f) << position;
}

TEST_F(ListViewTest, JumpingToAnItemShowsIt)
{
    m_List.list->SetDataCount(500);
    m_List.list->Jump2Index(250);
    Frame();
    EXPECT_NE(m_List.list->GetCellRootByIndex(250), nullptr);
    EXPECT_EQ(m_List.list->GetCellRootByIndex(0), nullptr);
    EXPECT_LE(m_List.list->cellCount(), 11);
}

} // namespace
} // namespace UIPanelTests
