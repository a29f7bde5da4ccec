// The looping scroll view: items from pools follow the view over thousands of items; a grid on the content sizes
// them in lines.
#include "Engine/Core/Debug.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/GridLayoutGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/UICast.h"
#include "LumoFramework/Scripts/Framework/UIModule/LoopScrollRect/ListView.h"
#include "LumoFramework/UIModule/UIPanelTest.h"

#include <map>
#include <set>

namespace UIPanelTests
{
namespace
{

// Drives the looping view by writing the content's anchored position, then reads back which
// indices are present, where the items sit and which objects serve them. SetUp builds a canvas, a
// view 1000 units high, an empty content and a switched-off cell 100 units high. A test then picks
// the view class through MakeLoop, adjusts it and calls RefillCells to get the first items. After
// ScrollTo a Frame has to run before the items are read. Where a grid is used, it is put on the
// content before RefillCells.
class LoopScrollRectTest : public UIPanelTest
{
protected:
    void SetUp() override
    {
        UIPanelTest::SetUp();
        Engine::GameObject* root = Engine::GameObject::Create("Root", nullptr, true);
        root->AddComponent<Engine::Canvas>();
        Rect(root)->SetSizeDelta({1080, 1920});
        view = Engine::GameObject::Create("Loop", root->transform(), true);
        Rect(view)->SetSizeDelta({600, 1000});
        content = Engine::GameObject::Create("Content", view->transform(), true);
        cell = Engine::GameObject::Create("Cell", root->transform(), true);
        Rect(cell)->SetSizeDelta({600, 100});
        cell->AddComponent<Engine::Image>();
        cell->SetActive(false);
    }

    template <class T>
    T* MakeLoop(int count)
    {
        T* loop = view->AddComponent<T>();
        loop->SetContent(Rect(content));
        loop->SetViewport(Rect(view));
        // Without inertia no leftover speed can move the content after ScrollTo, so exact indices
        // can be expected.
        loop->SetInertia(false);
        loop->m_PrefabGameObject = cell;
        loop->totalCount = count;
        loop->cellUpdateDelegate = [this](Engine::Transform* item, int index) { shown[index] = item; };
        return loop;
    }

    // A positive y lifts the content, so the offset is the distance from the content's top to the
    // view's top.
    void ScrollTo(float offset) { Rect(content)->SetAnchoredPosition({0, offset}); }

    static Engine::RectTransform* Rect(Engine::GameObject* object)
    {
        return Engine::AsRectTransform(object->transform());
    }

    Engine::GameObject* view = nullptr;
    Engine::GameObject* content = nullptr;
    Engine::GameObject* cell = nullptr;
    std::map<int, Engine::Transform*> shown;
};

TEST_F(LoopScrollRectTest, TenThousandItemsKeepOnlyTheItemsNearTheView)
{
    auto* loop = MakeLoop<Lumo::LoopScrollRect>(10000);
    loop->RefillCells();
    // The view's 1000 units and 100 beyond: items 0 to 10.
    EXPECT_EQ(loop->itemTypeStart(), 0);
    // The end is exclusive: 0 and 11 mean items 0 to 10.
    EXPECT_EQ(loop->itemTypeEnd(), 11);
    EXPECT_EQ(content->transform()->childCount(), 11);
    EXPECT_FLOAT_EQ(Rect(content)->rect().height, 10000 * 100.0f);

    // Each step of 7300 is longer than the view plus 100 units at both ends, so no item stays
    // present from one step to the next.
    for (float offset = 0; offset < 999000; offset += 7300)
    {
        ScrollTo(offset);
        Frame();
        // One item before the view is kept. At 7300 item 73 leads the view and the start is (7300
        // - 100) / 100 = 72; at 0 the result is -1, which max raises to 0.
        const int first = static_cast<int>((offset - 100) / 100);
        ASSERT_EQ(loop->itemTypeStart(), std::max(0, first)) << offset;
        // The view plus 100 units at both ends is 1200 units, which can touch at most 13 items of
        // 100.
        EXPECT_LE(loop->presentCount(), 13);
        EXPECT_LE(content->transform()->childCount(), 13) << "returned items leave the content";
        Engine::GameObject* item = loop->GetItem(static_cast<int>(offset / 100));
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->activeSelf());
        // Item i sits i x 100 + 50 below the content's top.
        EXPECT_FLOAT_EQ(Rect(item)->anchoredPosition().y, -(static_cast<int>(offset / 100) * 100.0f + 50));
    }
}

TEST_F(LoopScrollRectTest, ItemsComeFromTheNamedPoolsAndGoBack)
{
    Engine::GameObject* header = Engine::Object::Instantiate(cell);
    header->SetName("Header");
    auto* loop = MakeLoop<Lumo::LoopScrollRect>(200);
    // The lambda holds the local header by reference, so it may run only while this test does.
    // Items 0 and 10 of the first fill are headers, the nine between are rows.
    loop->cellPrefabDelegate = [&](int index)
    {
        return index % 10 == 0 ? Lumo::LoopScrollRect::CellPrefab{"header", header}
                               : Lumo::LoopScrollRect::CellPrefab{"row", cell};
    };
    loop->RefillCells();
    EXPECT_EQ(loop->presentCount(), 11);
    ScrollTo(5000);
    Frame();
    // After a jump of 50 items the same objects serve again: no more than one screenful was ever made.
    std::set<int> ids;
    // At 5000 the items are 49 to 60: two headers (50 and 60) and ten rows. The top needs two
    // headers and nine rows, so the way back can be served wholly from this set.
    for (int i = loop->itemTypeStart(); i < loop->itemTypeEnd(); ++i)
        ids.insert(loop->GetItem(i)->GetInstanceID());
    ScrollTo(0);
    Frame();
    for (int i = loop->itemTypeStart(); i < loop->itemTypeEnd(); ++i)
        EXPECT_TRUE(ids.count(loop->GetItem(i)->GetInstanceID())) << i;
    // rfind from position 0 is a prefix test. The lower-case name shows that the item is named
    // after its pool, not after the template "Header".
    EXPECT_EQ(loop->GetItem(0)->name().rfind("header", 0), 0u) << loop->GetItem(0)->name();
    EXPECT_EQ(loop->GetItem(1)->name().rfind("row", 0), 0u) << loop->GetItem(1)->name();
}

TEST_F(LoopScrollRectTest, AGridOnTheContentSizesTheLines)
{
    auto* grid = content->AddComponent<Engine::GridLayoutGroup>();
    grid->SetCellSize({180, 120});
    grid->SetSpacing({10, 20});
    grid->SetConstraint(Engine::GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(3);
    auto* list = MakeLoop<Lumo::ListView>(100);
    list->RefillCells(30);
    // 34 lines of 140; line 10 leads the view, lines 9 (threshold) to 17 present.
    EXPECT_FLOAT_EQ(Rect(content)->rect().height, 34 * 140.0f - 20);
    EXPECT_EQ(list->itemTypeStart(), 27);
    EXPECT_EQ(list->itemTypeEnd(), 54);
    Engine::GameObject* item = list->GetItem(31); // line 10, column 1
    // Column 1 starts at 180 + 10 = 190; half a cell more gives the item's middle.
    EXPECT_FLOAT_EQ(Rect(item)->anchoredPosition().x, 190 + 90.0f);
    EXPECT_FLOAT_EQ(Rect(item)->anchoredPosition().y, -(10 * 140.0f + 60));
    EXPECT_FLOAT_EQ(Rect(item)->rect().width, 180);
    // The view takes the grid's numbers and places the items itself. A running grid would lay out
    // the few present children from the top and undo these positions.
    EXPECT_FALSE(grid->enabled());
}

TEST_F(LoopScrollRectTest, AGridWithTheWrongConstraintSaysSo)
{
    // The grid keeps its default constraint, which is not the fixed column count that the test
    // above sets.
    content->AddComponent<Engine::GridLayoutGroup>();
    Engine::Debug::Capture log;
    auto* list = MakeLoop<Lumo::ListView>(10);
    list->RefillCells();
    EXPECT_TRUE(
        log.Contains(Engine::LogType::Error, "[Vertical Mode ListView] unsupported GridLayoutGroup constraint"));
    EXPECT_GT(list->presentCount(), 0) << "one item per line";
}

} // namespace
} // namespace UIPanelTests
