/*
 * Builds the ordered list of draw roots and walks each one, handing graphics to a visitor with
 * their screen map, alpha, clip and raycaster. CollectRoots composes the state above every root
 * from the scene root down, then sorts by camera, layer, order and hierarchy place. Walk continues
 * from that stored state, either down a canvas's subtree or to one sorted graphic. Node state is
 * passed by value from parent to child, so siblings do not affect each other. The list of sorted
 * graphics is the one piece of state kept between walks.
 */
#include "Engine/UI/CanvasTraversal.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/RectTransform.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Screen.h"
#include "Engine/Core/World.h"
#include "Engine/UI/Camera.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/GraphicRaycaster.h"
#include "Engine/UI/Mask.h"
#include "Engine/UI/RectMask2D.h"
#include "Engine/UI/UICast.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace Engine
{

namespace
{

// The sorting pointer refers to the same object as the graphic, so it may be read only after
// graphic.Get() has returned non-null.
struct SortedEntry
{
    Ref<Graphic> graphic;
    const ISortedGraphic* sorting = nullptr;
};

std::vector<SortedEntry>& SortedGraphics()
{
    // Created on first use and never deleted, so it stays usable during static destruction; a
    // world reset empties it instead.
    static auto* list = []
    {
        World::RegisterReset("Engine.UI.SortedGraphics", [] { SortedGraphics().clear(); });
        return new std::vector<SortedEntry>();
    }();
    return *list;
}

// Sorted graphics are few (particle renderers), so a scan costs less than a set would.
bool IsSorted(const Graphic* graphic)
{
    for (const SortedEntry& entry : SortedGraphics())
        if (entry.graphic.Get() == graphic)
            return true;
    return false;
}

// Transforms a direction: the translation is left out, unlike in Apply.
Vector3 Linear(const UIAffine& m, Vector3 v)
{
    return m.ax * v.x + m.ay * v.y + m.az * v.z;
}

Rect Intersect(const Rect& a, const Rect& b)
{
    float xMin = Mathf::Max(a.xMin(), b.xMin());
    float yMin = Mathf::Max(a.yMin(), b.yMin());
    // Clamping the maximum to the minimum keeps the size from going negative. Spans 0..10 and
    // 20..30 give xMin 20 and xMax 20, an empty rect, where the plain overlap would have width
    // -10.
    float xMax = Mathf::Max(xMin, Mathf::Min(a.xMax(), b.xMax()));
    float yMax = Mathf::Max(yMin, Mathf::Min(a.yMax(), b.yMax()));
    return Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

// The node's rect and its local-to-screen map, from its parent's.
UINodeState ApplyNode(const UINodeState& parent, const Transform& t)
{
    // Copying the parent first lets alpha, raycast blocking, clip, canvas and raycaster pass down
    // unchanged.
    UINodeState s = parent;
    Vector3 local;
    if (const RectTransform* rt = AsRectTransform(&t))
    {
        Vector2 parentSize = parent.rect.size();
        Vector2 anchorMin = rt->anchorMin();
        Vector2 anchorSpan = rt->anchorMax() - anchorMin;
        Vector2 pivot = rt->pivot();
        // With a parent 100 wide starting at x = -50, anchors 0 and 1, sizeDelta -20 and pivot
        // 0.5, the width is 100 * 1 - 20 = 80 and the rect runs from -40 to 40. The anchor
        // reference is then -50 + 100 * 0.5 = 0, to which anchoredPosition is added.
        Vector2 size = Vector2::Scale(parentSize, anchorSpan) + rt->sizeDelta();
        s.rect = Rect(-pivot.x * size.x, -pivot.y * size.y, size.x, size.y);
        Vector2 reference =
            parent.rect.position() + Vector2::Scale(parentSize, anchorMin + Vector2::Scale(anchorSpan, pivot));
        Vector2 xy = reference + rt->anchoredPosition();
        local = Vector3(xy.x, xy.y, rt->anchoredPosition3D().z);
    }
    else
    {
        // A plain Transform has no size, so anchors of a RectTransform below it span nothing and
        // only its sizeDelta gives it extent.
        s.rect = Rect();
        local = t.localPosition();
    }
    s.toScreen = parent.toScreen * UIAffine::TRS(local, t.localRotation(), t.localScale());
    return s;
}

void ApplyGroup(UINodeState& s, const CanvasGroup& group)
{
    if (!group.enabled())
        return;
    if (group.ignoreParentGroups())
    {
        s.alpha = group.alpha();
        s.blocksRaycasts = group.blocksRaycasts();
    }
    else
    {
        s.alpha *= group.alpha();
        s.blocksRaycasts = s.blocksRaycasts && group.blocksRaycasts();
    }
}

// The state of the parent of `node`, composed from the scene root.
UINodeState ParentStateOf(const Transform& node, const UIAffine& screenFromWorld)
{
    // Parents are gathered bottom-up but must be applied top-down, since each rect and map derives
    // from the one above it. Masks and canvases on the way are not looked at, so clip, canvas and
    // raycaster stay unset in the result.
    std::vector<const Transform*> chain;
    for (const Transform* t = node.parent(); t; t = t->parent())
        chain.push_back(t);
    UINodeState s;
    s.toScreen = screenFromWorld;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    {
        s = ApplyNode(s, **it);
        for (const auto& component : (*it)->gameObject()->components())
            if (CanvasGroup* group = UICast<CanvasGroup>(component.get()))
                ApplyGroup(s, *group);
    }
    return s;
}

// Scene, root index, then sibling indices: orders objects as the hierarchy lists them.
std::vector<int> HierarchyPath(const Transform* t)
{
    // Indices are collected from the node upwards and reversed at the end. The third child of the
    // second root in the first scene gives {0, 1, 2}. A parent's path is a prefix of its child's
    // and so compares lower, which draws the parent first. A root found in no loaded scene gets
    // index 0 for both root and scene.
    std::vector<int> path;
    for (; t->parent(); t = t->parent())
        path.push_back(t->GetSiblingIndex());
    std::vector<Scene*> scenes = SceneManager::loadedScenes();
    int sceneIndex = 0;
    int rootIndex = 0;
    for (int i = 0; i < static_cast<int>(scenes.size()); ++i)
    {
        const auto& roots = scenes[i]->roots();
        if (auto found = std::find(roots.begin(), roots.end(), t); found != roots.end())
        {
            sceneIndex = i;
            rootIndex = static_cast<int>(found - roots.begin());
        }
    }
    path.push_back(rootIndex);
    path.push_back(sceneIndex);
    std::reverse(path.begin(), path.end());
    return path;
}

// Visits a node before its children, so children draw over it. All components are scanned before
// any graphic is handed out, because a canvas, group or mask anywhere in the component list
// affects the graphics of the same object.
void WalkNode(const Transform& t, const UINodeState& parent, const UIDrawRoot& root, CanvasTraversal::Visitor& visitor)
{
    GameObject* go = t.gameObject();
    if (!go->activeInHierarchy())
        return;
    UINodeState s = ApplyNode(parent, t);
    const Mask* mask = nullptr;
    bool clips = false;
    for (const auto& component : go->components())
    {
        Component* c = component.get();
        if (auto* canvas = UICast<Canvas>(c))
        {
            if (!canvas->enabled())
                continue;
            // This canvas is a root of its own in CollectRoots; going on would draw its subtree
            // twice. The comparison with root.canvas lets the walk of that very root pass.
            if (canvas != root.canvas && canvas->overrideSorting())
                return;
            s.canvas = canvas;
            auto* raycaster = FindUIComponent<GraphicRaycaster>(go);
            // A nested canvas without an enabled raycaster clears the inherited one, so graphics
            // under it cannot be hit.
            s.raycaster = raycaster && raycaster->enabled() ? raycaster : nullptr;
        }
        else if (auto* group = UICast<CanvasGroup>(c))
            ApplyGroup(s, *group);
        else if (auto* m = UICast<Mask>(c); m && m->enabled())
        {
            mask = m;
            clips = true;
        }
        else if (auto* rectMask = UICast<RectMask2D>(c); rectMask && rectMask->enabled())
            clips = true;
    }
    // A hidden mask graphic leaves out all graphics on its object, yet the clip below still
    // applies to the children.
    if (!(mask && !mask->showMaskGraphic()))
        for (const auto& component : go->components())
            if (auto* graphic = UICast<Graphic>(component.get()); graphic && graphic->enabled() && !IsSorted(graphic))
                visitor.VisitGraphic(*graphic, s);
    // The clip starts after the node's own graphics, so a mask limits its children and not itself.
    // The state carries the intersection with outer clips, while the visitor receives this node's
    // bounds alone. Each PushClip is matched by the PopClip after the children.
    if (clips)
    {
        Rect bounds = s.toScreen.Bounds(s.rect);
        s.clip = s.clip ? Intersect(*s.clip, bounds) : bounds;
        visitor.PushClip(bounds);
    }
    // By index: a visitor's callback may change the children.
    for (size_t i = 0; i < t.children().size(); ++i)
        WalkNode(*t.children()[i], s, root, visitor);
    if (clips)
        visitor.PopClip();
}

// A sorted graphic alone: its own node and groups, under the parent state of its root.
void VisitSorted(const UIDrawRoot& root, CanvasTraversal::Visitor& visitor)
{
    const Transform& t = *root.graphic->transform();
    UINodeState s = ApplyNode(root.parentState, t);
    for (const auto& component : t.gameObject()->components())
        if (CanvasGroup* group = UICast<CanvasGroup>(component.get()))
            ApplyGroup(s, *group);
    // ParentStateOf leaves canvas and raycaster unset, so they are taken from the canvas the
    // graphic sits in.
    s.canvas = root.canvas;
    auto* raycaster = FindUIComponent<GraphicRaycaster>(root.canvas->gameObject());
    s.raycaster = raycaster && raycaster->enabled() ? raycaster : nullptr;
    visitor.VisitGraphic(*root.graphic, s);
}

} // namespace

// The result applies `local` first, then this map. The columns are directions and take only the
// linear part, while the translation is a point and takes the full map.
UIAffine UIAffine::operator*(const UIAffine& local) const
{
    return {Linear(*this, local.ax), Linear(*this, local.ay), Linear(*this, local.az), Apply(local.t)};
}

// Each column is a scaled axis after rotation, so a point is scaled first, then rotated, then
// moved.
UIAffine UIAffine::TRS(Vector3 position, Quaternion rotation, Vector3 scale)
{
    return {rotation * Vector3(scale.x, 0, 0), rotation * Vector3(0, scale.y, 0), rotation * Vector3(0, 0, scale.z),
            position};
}

std::optional<Vector2> UIAffine::InverseApply(Vector2 screen) const
{
    // Solves the 2x2 system of the x and y columns by Cramer's rule. With scale 2 and translation
    // (10, 20), screen (14, 30) gives det 4, dx 4, dy 10 and the local point (2, 5).
    float det = ax.x * ay.y - ay.x * ax.y;
    if (std::fabs(det) < 1e-12f)
        return std::nullopt;
    float dx = screen.x - t.x;
    float dy = screen.y - t.y;
    return Vector2{(dx * ay.y - ay.x * dy) / det, (ax.x * dy - ax.y * dx) / det};
}

Rect UIAffine::Bounds(const Rect& local) const
{
    // All four corners are mapped because under rotation any of them can be the extreme one; the
    // bounds of a rotated rect are therefore larger than the rect itself.
    Vector2 corners[4] = {Apply(Vector2{local.xMin(), local.yMin()}), Apply(Vector2{local.xMin(), local.yMax()}),
                          Apply(Vector2{local.xMax(), local.yMax()}), Apply(Vector2{local.xMax(), local.yMin()})};
    Vector2 lo = corners[0];
    Vector2 hi = corners[0];
    for (const Vector2& c : corners)
    {
        lo = Vector2::Min(lo, c);
        hi = Vector2::Max(hi, c);
    }
    return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

UIAffine CanvasTraversal::ScreenFromWorld(const Canvas& rootCanvas)
{
    Camera* camera = rootCanvas.eventCamera();
    if (!camera)
        return {};
    // Puts the camera's position at the screen centre. With 100 pixels per unit, a 1080 wide
    // screen and the eye at x = 2, world x = 2 maps to 200 + 540 - 200 = 540.
    float ppu = camera->pixelsPerUnit();
    Vector3 eye = camera->transform()->position();
    return {Vector3(ppu, 0, 0), Vector3(0, ppu, 0), Vector3(0, 0, 1),
            Vector3(Screen::width() * 0.5f - eye.x * ppu, Screen::height() * 0.5f - eye.y * ppu, -eye.z)};
}

std::vector<UIDrawRoot> CanvasTraversal::CollectRoots()
{
    struct Keyed
    {
        UIDrawRoot root;
        int group;
        float cameraDepth;
        std::vector<int> path;
    };
    std::vector<Keyed> keyed;
    auto add = [&keyed](Canvas* canvas, const Transform& node, int layer, int order, Graphic* graphic)
    {
        Canvas* rootCanvas = canvas->rootCanvas();
        Camera* camera = rootCanvas->eventCamera();
        // A root whose camera is inactive or does not render the node's layer is left out, so it
        // is neither drawn nor hit.
        if (camera && (!camera->isActiveAndEnabled() || !camera->Renders(node.gameObject()->layer())))
            return;
        UIDrawRoot root{canvas, rootCanvas, ParentStateOf(node, ScreenFromWorld(*rootCanvas)), layer, order, graphic};
        // Group 0 holds camera roots and group 1 overlay roots, so overlays come last and lie on
        // top whatever their layer or order.
        keyed.push_back({root, camera ? 0 : 1, camera ? camera->depth() : 0.0f, HierarchyPath(&node)});
    };
    for (Canvas* canvas : Canvas::allCanvases())
        if (canvas->overrideSorting() || canvas->isRootCanvas())
            add(canvas, *canvas->transform(), canvas->sortingLayerValue(), canvas->sortingOrder(), nullptr);
    for (const SortedEntry& entry : SortedGraphics())
    {
        Graphic* graphic = entry.graphic.Get();
        // The chained conditions also drop entries whose graphic is gone, disabled or outside a
        // canvas, before the sorting pointer is used.
        if (Canvas* canvas = graphic && graphic->isActiveAndEnabled() ? graphic->canvas() : nullptr)
            add(canvas, *graphic->transform(), entry.sorting->sortingLayerValue(), entry.sorting->sortingOrderValue(),
                graphic);
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const Keyed& a, const Keyed& b)
                     {
                         return std::tie(a.group, a.cameraDepth, a.root.sortingLayer, a.root.sortingOrder, a.path) <
                                std::tie(b.group, b.cameraDepth, b.root.sortingLayer, b.root.sortingOrder, b.path);
                     });
    std::vector<UIDrawRoot> out;
    out.reserve(keyed.size());
    for (Keyed& k : keyed)
        out.push_back(std::move(k.root));
    return out;
}

void CanvasTraversal::Walk(const UIDrawRoot& root, Visitor& visitor)
{
    if (root.graphic)
        VisitSorted(root, visitor);
    else
        WalkNode(*root.canvas->transform(), root.parentState, root, visitor);
}

// Ignores a graphic that does not implement ISortedGraphic or is already listed, so repeated calls
// add it once.
void CanvasTraversal::AddSortedGraphic(Graphic* graphic)
{
    const auto* sorting = dynamic_cast<const ISortedGraphic*>(graphic);
    if (sorting && !IsSorted(graphic))
        SortedGraphics().push_back({graphic, sorting});
}

void CanvasTraversal::RemoveSortedGraphic(const Graphic* graphic)
{
    // Entries whose graphic no longer exists are swept out along with the requested one.
    std::erase_if(SortedGraphics(),
                  [graphic](const SortedEntry& entry) { return !entry.graphic || entry.graphic.Get() == graphic; });
}

void CanvasTraversal::WalkAll(Visitor& visitor)
{
    for (const UIDrawRoot& root : CollectRoots())
        Walk(root, visitor);
}

} // namespace Engine
