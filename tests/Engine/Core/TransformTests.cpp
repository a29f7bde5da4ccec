/*
 * Checks how transforms compose down a hierarchy, what reparenting and reordering keep or change,
 * and how a rect transform derives its rectangle from anchors, pivot and size. The tests build
 * small trees through GameObject::Create, set local values, then read back world values that can
 * be worked out by hand. The rect tests hang their elements under a 400 x 300 parent, so
 * percentages of the parent turn into round numbers. The last test swaps a plain transform for a
 * rect transform inside a live tree and checks that its place there is kept.
 */
#include "CoreFixture.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"

#include <gtest/gtest.h>

using namespace Engine;

using TransformTest = CoreTest;

namespace
{

// The tolerance is absolute and applies to each axis separately, which absorbs the rounding left
// by a 90 degree rotation.
void ExpectNear(Vector3 actual, Vector3 expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

} // namespace

TEST_F(TransformTest, WorldSpaceComposition)
{
    Transform* parent = GameObject::Create("P")->transform();
    parent->SetLocalPosition({10, 0, 0});
    parent->SetLocalRotation(Quaternion::Euler(0, 0, 90));
    parent->SetLocalScale({2, 2, 2});
    Transform* child = GameObject::Create("C", parent)->transform();
    child->SetLocalPosition({1, 0, 0});
    // (1, 0, 0) scaled by 2 is (2, 0, 0), turned by 90 degrees about z is (0, 2, 0), and moved by
    // the parent is (10, 2, 0). Another order of the three steps gives another point.
    ExpectNear(child->position(), {10, 2, 0}, "scale, then rotate, then translate");
    ExpectNear(parent->InverseTransformPoint(child->position()), {1, 0, 0}, "inverse");
    // Right turned by 90 degrees is up with length 1; had the scale been applied, the length would
    // be 2.
    ExpectNear(child->TransformDirection(Vector3::right()), Vector3::up(), "direction ignores scale");
    ExpectNear(child->lossyScale(), {2, 2, 2}, "lossy scale");
    // Setting a world position runs the steps backwards: (0, 0, 0) minus (10, 0, 0) is (-10, 0,
    // 0), turned back is (0, 10, 0), and halved is (0, 5, 0).
    child->SetPosition({0, 0, 0});
    ExpectNear(child->localPosition(), {0, 5, 0}, "set world position");
}

TEST_F(TransformTest, SetParentKeepsWorldOrLocal)
{
    Transform* parent = GameObject::Create("P")->transform();
    parent->SetLocalPosition({10, 0, 0});
    parent->SetLocalRotation(Quaternion::Euler(0, 0, 90));
    parent->SetLocalScale({2, 2, 2});
    Transform* a = GameObject::Create("A")->transform();
    a->SetLocalPosition({5, 5, 0});
    // Staying put in the world forces new local values: the offset (-5, 5, 0) turned back is (5,
    // 5, 0), halved to (2.5, 2.5, 0), with a local scale of 0.5 to cancel the parent's 2.
    a->SetParent(parent, true);
    ExpectNear(a->position(), {5, 5, 0}, "world position stays");
    ExpectNear(a->lossyScale(), {1, 1, 1}, "world scale stays");
    EXPECT_LT(Quaternion::Angle(a->rotation(), Quaternion::identity()), 0.01f);
    Transform* b = GameObject::Create("B")->transform();
    b->SetLocalPosition({1, 0, 0});
    // With false the local values are kept instead, so b jumps in the world from (1, 0, 0) to (10,
    // 2, 0).
    b->SetParent(parent, false);
    ExpectNear(b->localPosition(), {1, 0, 0}, "local stays");

    Debug::Capture capture;
    // a is already a child of parent, so this link would close a loop. The call logs one error and
    // leaves parent as a root.
    parent->SetParent(a);
    EXPECT_EQ(capture.Count(LogType::Error), 1) << "a cycle is refused";
    EXPECT_EQ(parent->parent(), nullptr);
}

TEST_F(TransformTest, SiblingOrder)
{
    Transform* root = GameObject::Create("R")->transform();
    Transform* a = GameObject::Create("a", root)->transform();
    Transform* b = GameObject::Create("b", root)->transform();
    Transform* c = GameObject::Create("c", root)->transform();
    // Joins the child names in index order, so a whole ordering can be compared as one short
    // string.
    auto order = [&]
    {
        std::string s;
        for (int i = 0; i < root->childCount(); ++i)
            s += root->GetChild(i)->name();
        return s;
    };
    c->SetAsFirstSibling();
    EXPECT_EQ(order(), "cab");
    // The index is the child's final place: taking c out of "cab" leaves "ab", and putting it in
    // at 1 gives "acb".
    c->SetSiblingIndex(1);
    EXPECT_EQ(order(), "acb");
    a->SetAsLastSibling();
    EXPECT_EQ(order(), "cba");
    // An index past the end is clamped to the last place, here 2, unlike GetChild, which throws
    // for an index outside 0 to 2.
    b->SetSiblingIndex(99);
    EXPECT_EQ(order(), "cab");
    EXPECT_EQ(b->GetSiblingIndex(), 2);
    EXPECT_THROW(root->GetChild(3), std::out_of_range);

    Transform* second = GameObject::Create("S")->transform();
    second->SetAsFirstSibling();
    EXPECT_EQ(SceneManager::GetActiveScene().roots().front(), second) << "roots are ordered too";
}

// One row of the table: the first five vectors are set on the element, the rest are expected
// results. rect is measured from the element's own pivot and localPosition from the parent's
// pivot. The offsets are the distances of the element's corners from its anchors: in the first row
// offsetMin.x is 10 - 0.5 * 100 = -40 and offsetMax.x is 10 + 0.5 * 100 = 60.
struct RectCase
{
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect rect;
    Vector2 localPosition;
    Vector2 offsetMin, offsetMax;
};

// Parent: 400 x 300, centred pivot, so its rect is (-200, -150, 400, 300).
TEST_F(TransformTest, RectTransformTable)
{
    // The last row mixes everything. On x the anchors span 0.4 * 400 = 160, plus sizeDelta 10
    // makes a width of 170, and the rect starts at -0.25 * 170 = -42.5. The pivot's reference
    // point lies at 0.2 + 0.25 * 0.4 = 0.3 of the parent, which is -200 + 120 = -80, and adding 3
    // gives -77.
    const RectCase cases[] = {
        {{0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {10, 20},
         {100, 50},
         {-50, -25, 100, 50},
         {10, 20},
         {-40, -5},
         {60, 45}},
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {-200, -150, 400, 300}, {0, 0}, {0, 0}, {0, 0}},
        {{0, 0}, {1, 1}, {0, 0}, {10, 20}, {-20, -40}, {0, 0, 380, 260}, {-190, -130}, {10, 20}, {-10, -20}},
        {{1, 1}, {1, 1}, {1, 1}, {-5, -5}, {50, 30}, {-50, -30, 50, 30}, {195, 145}, {-55, -35}, {-5, -5}},
        {{0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {-40, 60}, {-180, 0, 360, 60}, {0, -140}, {20, 10}, {-20, 70}},
        {{0.2f, 0.4f},
         {0.6f, 0.8f},
         {0.25f, 0.75f},
         {3, -7},
         {10, 20},
         {-42.5f, -105, 170, 140},
         {-77, 53},
         {0.5f, -22},
         {10.5f, -2}},
    };
    auto* parent = GameObject::Create("Canvas", nullptr, true)->GetComponent<RectTransform>();
    parent->SetSizeDelta({400, 300});
    int row = 0;
    for (const RectCase& c : cases)
    {
        auto* rt = GameObject::Create("row", parent, true)->GetComponent<RectTransform>();
        rt->SetAnchorMin(c.anchorMin);
        rt->SetAnchorMax(c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetAnchoredPosition(c.anchoredPosition);
        rt->SetSizeDelta(c.sizeDelta);
        Rect r = rt->rect();
        EXPECT_NEAR(r.x, c.rect.x, 1e-3f) << "row " << row;
        EXPECT_NEAR(r.y, c.rect.y, 1e-3f) << "row " << row;
        EXPECT_NEAR(r.width, c.rect.width, 1e-3f) << "row " << row;
        EXPECT_NEAR(r.height, c.rect.height, 1e-3f) << "row " << row;
        EXPECT_TRUE(Vector2::Approximately(rt->localPosition(), c.localPosition)) << "row " << row;
        EXPECT_TRUE(Vector2::Approximately(rt->offsetMin(), c.offsetMin)) << "row " << row;
        EXPECT_TRUE(Vector2::Approximately(rt->offsetMax(), c.offsetMax)) << "row " << row;
        // The parent sits at the origin with unit scale, so world corners equal the local position
        // plus the rect's edges.
        auto corners = rt->GetWorldCorners();
        ExpectNear(corners[0], Vector3(c.localPosition) + Vector3(r.xMin(), r.yMin()), "bottom-left");
        ExpectNear(corners[2], Vector3(c.localPosition) + Vector3(r.xMax(), r.yMax()), "top-right");
        ++row;
    }
}

TEST_F(TransformTest, RectTransformSetters)
{
    auto* parent = GameObject::Create("Canvas", nullptr, true)->GetComponent<RectTransform>();
    parent->SetSizeDelta({400, 300});
    parent->SetLocalScale({2, 2, 1});
    parent->SetLocalPosition({1000, 0, 0});
    auto* rt = GameObject::Create("r", parent, true)->GetComponent<RectTransform>();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    // Offsets are inset from the stretched anchors, and a positive inset on the max side is
    // negative: 400 - 10 - 30 = 360 wide and 300 - 20 - 40 = 240 high.
    rt->SetOffsetMin({10, 20});
    rt->SetOffsetMax({-30, -40});
    Rect r = rt->rect();
    EXPECT_FLOAT_EQ(r.width, 360);
    EXPECT_FLOAT_EQ(r.height, 240);
    auto corners = rt->GetWorldCorners();
    ExpectNear(corners[0], {1000 + 2 * (-200 + 10), 2 * (-150 + 20), 0}, "inset bottom-left, scaled parent");
    ExpectNear(corners[2], {1000 + 2 * (200 - 30), 2 * (150 - 40), 0}, "inset top-right, scaled parent");

    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    EXPECT_FLOAT_EQ(rt->rect().width, 100);
    // With the anchors still 400 apart, a width of 100 needs a sizeDelta of 100 - 400 = -300.
    EXPECT_FLOAT_EQ(rt->sizeDelta().x, -300);

    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 15, 50);
    EXPECT_FLOAT_EQ(rt->rect().height, 50);
    // Adding the rect's top to the local position gives the edge in the parent's space, where the
    // parent's own top is at 150.
    EXPECT_FLOAT_EQ(rt->localPosition().y + rt->rect().yMax(), 150 - 15);
    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 10, 80);
    EXPECT_FLOAT_EQ(rt->localPosition().x + rt->rect().xMin(), -200 + 10);

    // A parent resize moves anchored children with no extra step.
    rt->SetAnchorMin({1, 1});
    rt->SetAnchorMax({1, 1});
    rt->SetPivot({1, 1});
    rt->SetAnchoredPosition({0, 0});
    parent->SetSizeDelta({800, 300});
    // The anchor follows the parent's right edge, which moves from 200 to 400 when the width
    // doubles.
    EXPECT_FLOAT_EQ(rt->localPosition().x, 400);

    rt->SetLocalPosition({0, 0, 5});
    // Setting the local position recomputes the anchored one against the top-right anchor at (400,
    // 150): 0 - 400 and 0 - 150. The z value has no anchored counterpart here and is read back
    // unchanged.
    EXPECT_TRUE(Vector2::Approximately(rt->anchoredPosition(), {-400, -150}));
    EXPECT_EQ(rt->localPosition().z, 5);
}

TEST_F(TransformTest, AddRectTransformReplacesTransformInPlace)
{
    GameObject* root = GameObject::Create("R");
    GameObject* before = GameObject::Create("before", root->transform());
    GameObject* go = GameObject::Create("go", root->transform());
    GameObject::Create("after", root->transform());
    GameObject* child = GameObject::Create("child", go->transform());
    go->transform()->SetLocalPosition({5, 6, 7});
    // Keeps a reference to the plain transform, so the test can tell that this object is gone and
    // not merely converted.
    Ref<Transform> old = go->transform();
    RectTransform* rt = go->AddComponent<RectTransform>();
    EXPECT_FALSE(old);
    EXPECT_EQ(go->transform(), rt);
    // Adding the component again returns the existing one, so there is still a single transform.
    EXPECT_EQ(go->AddComponent<RectTransform>(), rt);
    EXPECT_EQ(child->transform()->parent(), rt);
    // The replacement takes over the old slot between "before" and "after", along with the
    // children and the local position.
    EXPECT_EQ(rt->GetSiblingIndex(), 1);
    EXPECT_EQ(root->transform()->GetChild(0), before->transform());
    EXPECT_EQ(rt->localPosition(), Vector3(5, 6, 7));
    // A lookup by the base type finds the derived rect transform.
    EXPECT_EQ(go->GetComponent<Transform>(), rt);
}
