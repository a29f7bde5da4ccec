// Layout groups, content size fitters and text sizes, checked against the usual layout rules case by case.
#include "Engine/UI/ContentSizeFitter.h"
#include "Engine/UI/GridLayoutGroup.h"
#include "Engine/UI/HorizontalLayoutGroup.h"
#include "Engine/UI/LayoutElement.h"
#include "Engine/UI/LayoutRebuilder.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/VerticalLayoutGroup.h"
#include "UITestSupport.h"

#include <ostream>

namespace Engine
{
// For readable failures.
std::ostream& operator<<(std::ostream& os, const Rect& r)
{
    // For rects made by FromTopLeft the first two numbers read as left and top.
    return os << "(" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << ")";
}
} // namespace Engine

namespace Engine::UITest
{
namespace
{

// The tests build a parent with a layout component and children, run the layout by a frame step or
// a forced rebuild, then compare rects measured from the parent's top-left corner. FromTopLeft
// makes that conversion, so the expected values read downwards although the engine's y axis points
// up.
class LayoutTest : public UITestBase
{
protected:
    // A free-standing rect of `size` (no parent, so its size is its sizeDelta).
    static RectTransform* MakeParent(Vector2 size)
    {
        RectTransform* rect = RectOf(GameObject::Create("Parent", nullptr, true));
        rect->SetSizeDelta(size);
        return rect;
    }

    // The child's rect as (left, top) offsets from the parent's top-left corner, with its size.
    static Rect FromTopLeft(const RectTransform* child)
    {
        // The child has to sit directly under another RectTransform, since the offsets are taken
        // from that rect.
        auto* parent = dynamic_cast<const RectTransform*>(child->parent());
        Rect p = parent->rect();
        Rect c = child->rect();
        Vector3 at = child->localPosition();
        // Both rects are relative to their own pivot, and localPosition links the two. With
        // centred pivots, a 50x30 child at (-120, 28) in a 300x100 parent gives left -120 - 25 +
        // 150 = 5 and top 50 - (28 + 15) = 7.
        return {at.x + c.xMin() - p.xMin(), p.yMax() - (at.y + c.yMax()), c.width, c.height};
    }

    // The tolerance absorbs rounding in the layout sums. EXPECT_PRED2 takes this as its predicate
    // and prints both rects when it fails.
    static bool Near(const Rect& a, const Rect& b)
    {
        return std::fabs(a.x - b.x) < 0.01f && std::fabs(a.y - b.y) < 0.01f && std::fabs(a.width - b.width) < 0.01f &&
               std::fabs(a.height - b.height) < 0.01f;
    }
};

// What one child asks of the layout. A size left at -1 is not asked for: where the group controls
// that axis and does not expand it, the child ends at 0, as the heights in the flexibility case
// show.
struct ChildSpec
{
    float minW = -1, prefW = -1, flexW = -1, minH = -1, prefH = -1, flexH = -1;
    // Becomes the child's sizeDelta, which survives only on an axis the group does not control.
    Vector2 size{};
    bool ignore = false;
    bool inactive = false;
};

// One group set-up with its children and the rects they should end in.
struct GroupCase
{
    const char* name;
    bool vertical;
    Vector2 parentSize;
    RectOffset padding;
    float spacing;
    TextAnchor alignment;
    bool controlWidth, controlHeight, expandWidth, expandHeight;
    std::vector<ChildSpec> children;
    // Ignored and inactive children have no entry here, so this list can be shorter than children.
    std::vector<Rect> expected; // laid-out children in order: left, top, width, height
};

// Surplus goes by flexibility: 300 - 100 leaves 200, shared 1 to 3 as 50 and 150, for widths of
// 100 and 200. When squeezed, children move from minimum to preferred by the same fraction:
// minimums add up to 60 and preferences to 140, so a width of 100 is halfway and gives 20 + 30 and
// 40 + 10.
TEST_F(LayoutTest, HorizontalAndVerticalGroupsPlaceChildren)
{
    ChildSpec plain;
    ChildSpec pref50x30{.prefW = 50, .prefH = 30};
    ChildSpec pref70x30{.prefW = 70, .prefH = 30};
    // Padding reads left, right, top, bottom. In the MiddleCenter case with padding, the content
    // is 50 + 10 + 70 = 130 of the 295 left over; half the spare 165 plus 5 gives 87.5, and (93 -
    // 30) / 2 + 7 gives 38.5. Where slots expand without size control, the spare 200 is split
    // evenly into slots of 140 and 160, and centring puts the children at (140 - 40) / 2 = 50 and
    // 140 + (160 - 60) / 2 = 190.
    const GroupCase cases[] = {
        {"expand fills the row",
         false,
         {300, 100},
         {},
         0,
         TextAnchor::UpperLeft,
         true,
         true,
         true,
         true,
         {plain, plain, plain},
         {{0, 0, 100, 100}, {100, 0, 100, 100}, {200, 0, 100, 100}}},
        {"preferred sizes with padding and spacing",
         false,
         {300, 100},
         {5, 0, 7, 0},
         10,
         TextAnchor::UpperLeft,
         true,
         true,
         false,
         false,
         {pref50x30, pref70x30},
         {{5, 7, 50, 30}, {65, 7, 70, 30}}},
        {"surplus placed by alignment",
         false,
         {300, 100},
         {5, 0, 7, 0},
         10,
         TextAnchor::MiddleCenter,
         true,
         true,
         false,
         false,
         {pref50x30, pref70x30},
         {{87.5f, 38.5f, 50, 30}, {147.5f, 38.5f, 70, 30}}},
        {"surplus shared by flexibility",
         false,
         {300, 100},
         {},
         0,
         TextAnchor::UpperLeft,
         true,
         true,
         false,
         false,
         {{.prefW = 50, .flexW = 1}, {.prefW = 50, .flexW = 3}},
         {{0, 0, 100, 0}, {100, 0, 200, 0}}},
        {"squeezed between min and preferred",
         false,
         {100, 100},
         {},
         0,
         TextAnchor::UpperLeft,
         true,
         true,
         false,
         false,
         {{.minW = 20, .prefW = 80}, {.minW = 40, .prefW = 60}},
         {{0, 0, 50, 0}, {50, 0, 50, 0}}},
        {"uncontrolled sizes kept, slots expanded",
         false,
         {300, 100},
         {},
         0,
         TextAnchor::UpperLeft,
         false,
         false,
         true,
         false,
         {{.size = {40, 20}}, {.size = {60, 20}}},
         {{0, 0, 40, 20}, {140, 0, 60, 20}}},
        {"uncontrolled sizes aligned in their slots",
         false,
         {300, 100},
         {},
         0,
         TextAnchor::MiddleCenter,
         false,
         false,
         true,
         false,
         {{.size = {40, 20}}, {.size = {60, 20}}},
         {{50, 40, 40, 20}, {190, 40, 60, 20}}},
        {"column aligned to the bottom",
         true,
         {100, 300},
         {},
         10,
         TextAnchor::LowerCenter,
         true,
         true,
         false,
         false,
         {{.prefW = 40, .prefH = 50}, {.prefW = 40, .prefH = 70}},
         {{30, 170, 40, 50}, {30, 230, 40, 70}}},
        {"column expands across",
         true,
         {100, 300},
         {10, 20, 0, 0},
         0,
         TextAnchor::UpperLeft,
         true,
         true,
         true,
         false,
         {{.prefH = 50}},
         {{10, 0, 70, 50}}},
        {"ignored and inactive children take no slot",
         false,
         {300, 100},
         {},
         0,
         TextAnchor::UpperLeft,
         true,
         true,
         true,
         true,
         {plain, {.ignore = true}, plain, {.inactive = true}},
         {{0, 0, 150, 100}, {150, 0, 150, 100}}},
    };
    for (const GroupCase& c : cases)
    {
        // Clears the objects of the previous case, so pointers from one pass must not be kept for
        // the next.
        World::Reset();
        RectTransform* parent = MakeParent(c.parentSize);
        // Row and column share this base class, so one set of calls configures either.
        HorizontalOrVerticalLayoutGroup* group = nullptr;
        if (c.vertical)
            group = parent->gameObject()->AddComponent<VerticalLayoutGroup>();
        else
            group = parent->gameObject()->AddComponent<HorizontalLayoutGroup>();
        group->SetPadding(c.padding);
        group->SetSpacing(c.spacing);
        group->SetChildAlignment(c.alignment);
        // The control and expand flags are all set from the case, so the group's defaults play no
        // part in the result.
        group->SetChildControlWidth(c.controlWidth);
        group->SetChildControlHeight(c.controlHeight);
        group->SetChildForceExpandWidth(c.expandWidth);
        group->SetChildForceExpandHeight(c.expandHeight);
        std::vector<RectTransform*> placed;
        for (const ChildSpec& spec : c.children)
        {
            GameObject* child = GameObject::Create("Child", parent, true);
            // Set before the layout runs, because uncontrolled axes keep this size and place the
            // child by it.
            RectOf(child)->SetSizeDelta(spec.size);
            auto* element = child->AddComponent<LayoutElement>();
            element->SetMinWidth(spec.minW);
            element->SetPreferredWidth(spec.prefW);
            element->SetFlexibleWidth(spec.flexW);
            element->SetMinHeight(spec.minH);
            element->SetPreferredHeight(spec.prefH);
            element->SetFlexibleHeight(spec.flexH);
            element->SetIgnoreLayout(spec.ignore);
            child->SetActive(!spec.inactive);
            // Collects just the children that should get a slot, so that index i here matches
            // index i of expected.
            if (!spec.ignore && !spec.inactive)
                placed.push_back(RectOf(child));
        }
        Step();
        // Ends the test on a mismatch, which keeps the loop below inside both lists.
        ASSERT_EQ(placed.size(), c.expected.size()) << c.name;
        for (size_t i = 0; i < placed.size(); ++i)
            EXPECT_PRED2(Near, FromTopLeft(placed[i]), c.expected[i]) << c.name << ", child " << i;
    }
}

// One grid set-up. The expected entries hold positions alone because every cell is 100x50 with
// gaps of 10.
struct GridCase
{
    const char* name;
    Vector2 parentSize;
    GridLayoutGroup::Corner corner;
    GridLayoutGroup::Axis axis;
    GridLayoutGroup::Constraint constraint;
    TextAnchor alignment;
    int children;
    std::vector<Vector2> expected; // left, top of each cell
};

TEST_F(LayoutTest, GridFillsCellsFromItsStartCorner)
{
    using G = GridLayoutGroup;
    // A width of 250 holds two columns, 100 + 10 + 100 = 210, but not three, which need 320.
    // Forced to three and centred, the spare -70 is halved, so the grid starts at -35 and sticks
    // out on both sides; from the lower right the first cell is at -35 + 220 = 185. Its two rows
    // take 110 of 250, which puts them at tops 70 and 130. In the last case a height of 130 holds
    // two rows, so the third cell opens a new column.
    const GridCase cases[] = {
        {"rows from the top-left",
         {250, 250},
         G::Corner::UpperLeft,
         G::Axis::Horizontal,
         G::Constraint::Flexible,
         TextAnchor::UpperLeft,
         5,
         {{0, 0}, {110, 0}, {0, 60}, {110, 60}, {0, 120}}},
        {"three columns from the bottom-right, centred",
         {250, 250},
         G::Corner::LowerRight,
         G::Axis::Horizontal,
         G::Constraint::FixedColumnCount,
         TextAnchor::MiddleCenter,
         5,
         {{185, 130}, {75, 130}, {-35, 130}, {185, 70}, {75, 70}}},
        {"columns first",
         {250, 130},
         G::Corner::UpperLeft,
         G::Axis::Vertical,
         G::Constraint::Flexible,
         TextAnchor::UpperLeft,
         3,
         {{0, 0}, {0, 60}, {110, 0}}},
    };
    for (const GridCase& c : cases)
    {
        World::Reset();
        RectTransform* parent = MakeParent(c.parentSize);
        auto* grid = parent->gameObject()->AddComponent<GridLayoutGroup>();
        grid->SetCellSize({100, 50});
        grid->SetSpacing({10, 10});
        grid->SetStartCorner(c.corner);
        grid->SetStartAxis(c.axis);
        grid->SetConstraint(c.constraint);
        // Given to every grid, but only the fixed column count uses it; the flexible cases still
        // come out with two columns.
        grid->SetConstraintCount(3);
        grid->SetChildAlignment(c.alignment);
        std::vector<RectTransform*> children;
        for (int i = 0; i < c.children; ++i)
            children.push_back(RectOf(GameObject::Create("Cell", parent, true)));
        // Rebuilds this one parent at once, so the cells can be read without stepping a frame.
        LayoutRebuilder::ForceRebuildLayoutImmediate(parent);
        for (int i = 0; i < c.children; ++i)
            EXPECT_PRED2(Near, FromTopLeft(children[i]), Rect(c.expected[i], {100, 50})) << c.name << ", cell " << i;
    }
}

TEST_F(LayoutTest, ContentSizeFitterTakesMinOrPreferredSize)
{
    // A flexible grid asks for about sqrt(n) columns; its height then follows from the fitted width.
    RectTransform* gridRect = MakeParent({10, 10});
    auto* grid = gridRect->gameObject()->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({100, 50});
    grid->SetSpacing({10, 10});
    auto* fitter = gridRect->gameObject()->AddComponent<ContentSizeFitter>();
    fitter->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < 5; ++i)
        GameObject::Create("Cell", gridRect, true);

    // A column that grows with its children, and a nested row inside it.
    RectTransform* column = MakeParent({300, 10});
    // With the pivot on the top edge, the column grows downwards when the fitter changes its
    // height.
    column->SetPivot({0.5f, 1.0f});
    auto* vertical = column->gameObject()->AddComponent<VerticalLayoutGroup>();
    vertical->SetPadding({0, 0, 5, 5});
    vertical->SetSpacing(10);
    vertical->SetChildForceExpandWidth(false);
    vertical->SetChildForceExpandHeight(false);
    // Only the height is fitted; the width stays at 300.
    column->gameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    GameObject* first = GameObject::Create("First", column, true);
    first->AddComponent<LayoutElement>()->SetPreferredHeight(50);
    GameObject* row = GameObject::Create("Row", column, true);
    // The row has no sizes of its own. It passes on what its cells prefer, 40 + 5 + 40 = 85 by 70,
    // so the column's height depends on this inner group being measured first.
    auto* horizontal = row->AddComponent<HorizontalLayoutGroup>();
    horizontal->SetSpacing(5);
    // With expansion off the cells keep their preferred sizes and the spacing between them stays
    // 5.
    horizontal->SetChildForceExpandWidth(false);
    horizontal->SetChildForceExpandHeight(false);
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 2; ++i)
    {
        GameObject* cell = GameObject::Create("Cell", row->transform(), true);
        auto* element = cell->AddComponent<LayoutElement>();
        element->SetPreferredWidth(40);
        element->SetPreferredHeight(70);
        cells.push_back(RectOf(cell));
    }

    // Min versus preferred.
    RectTransform* sized = MakeParent({10, 10});
    auto* element = sized->gameObject()->AddComponent<LayoutElement>();
    element->SetMinWidth(33);
    element->SetPreferredWidth(80);
    auto* sizedFitter = sized->gameObject()->AddComponent<ContentSizeFitter>();
    // With MinSize the fitter takes 33 and leaves the preferred 80 aside until the mode is changed
    // below.
    sizedFitter->SetHorizontalFit(ContentSizeFitter::FitMode::MinSize);

    Step();
    EXPECT_PRED2(Vector2::Approximately, gridRect->rect().size(), Vector2(320, 110));
    EXPECT_FLOAT_EQ(column->rect().height, 5 + 50 + 10 + 70 + 5);
    // The row starts below the top padding, the first child and one gap: 5 + 50 + 10 = 65.
    EXPECT_PRED2(Near, FromTopLeft(RectOf(row)), Rect(0, 65, 85, 70));
    EXPECT_PRED2(Near, FromTopLeft(cells[1]), Rect(45, 0, 40, 70));
    EXPECT_FLOAT_EQ(sized->rect().width, 33);
    sizedFitter->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    Step();
    EXPECT_FLOAT_EQ(sized->rect().width, 80);

    // Layout runs every frame: a new child grows the column in the next frame.
    GameObject::Create("Third", column, true)->AddComponent<LayoutElement>()->SetPreferredHeight(20);
    Step();
    // The earlier 140 grows by one more gap and the new child's 20.
    EXPECT_FLOAT_EQ(column->rect().height, 140 + 10 + 20);
}

TEST_F(LayoutTest, TextReportsThePreferredSizeOfWrappedText)
{
    Canvas* canvas = MakeCanvas("Canvas");
    Text* text = Make<Text>("Text", canvas->transform(), {0, 0, 100, 30});
    text->SetFontSize(20);
    text->SetText("The quick brown fox jumps over the lazy dog");
    Text* oneLine = Make<Text>("OneLine", canvas->transform(), {0, 0, 100, 30});
    oneLine->SetFontSize(20);
    // A single short word cannot wrap, so its preferred height is the height of one line, the unit
    // for the checks below.
    oneLine->SetText("The");
    float lineHeight = oneLine->preferredHeight();
    ASSERT_GT(lineHeight, 20.0f);

    // The preferred width ignores the rect's 100 units, as it tells how wide the text would like
    // to be.
    EXPECT_GT(text->preferredWidth(), 300.0f) << "the unwrapped width";
    float wrapped = text->preferredHeight();
    // More than 300 units of text in lines of at most 100 needs four lines or more; the 0.5 allows
    // for rounding.
    EXPECT_GE(wrapped, 4 * lineHeight - 0.5f) << "wrapped at the rect's 100 units";
    // Without wrapping the same text is a single line, whatever the width of its rect.
    text->SetHorizontalOverflow(Text::HorizontalWrapMode::Overflow);
    EXPECT_FLOAT_EQ(text->preferredHeight(), lineHeight);

    // In a column the width is set first, then the height follows the wrapped text.
    text->SetHorizontalOverflow(Text::HorizontalWrapMode::Wrap);
    GameObject* column = GameObject::Create("Column", canvas->transform(), true);
    Place(column, {0, 0, 100, 200});
    auto* group = column->AddComponent<VerticalLayoutGroup>();
    // With expansion on, the text would be stretched to the column's 200 instead of keeping its
    // wrapped height.
    group->SetChildForceExpandHeight(false);
    text->transform()->SetParent(column->transform(), false);
    Step();
    EXPECT_FLOAT_EQ(RectOf(text->gameObject())->rect().width, 100.0f);
    // The column gives the text the same 100 units it had before, so it wraps alike and the height
    // equals the one measured earlier.
    EXPECT_FLOAT_EQ(RectOf(text->gameObject())->rect().height, wrapped);
}

} // namespace
} // namespace Engine::UITest
