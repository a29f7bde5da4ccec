#pragma once
// The one walk over canvas trees that both drawing and pointer hit tests use, so what is hit is what is drawn, in
// the same order.
// CollectRoots lists the canvases that draw on their own (root canvases, nested ones with overrideSorting) back
// to front (see Canvas.h for the order). Walk visits one of them top-down: it maps each node's rect to the screen
// with matrices composed on the way down (each RectTransform's rect and position derived from its parent's rect
// here, in O(1) per node), multiplies canvas-group alpha and raycast blocking down, tracks the nearest canvas and
// its raycaster, clips by masks, skips inactive objects and nested override canvases (drawn as their own roots),
// and hands every active graphic to the visitor in draw order.
// Screen space: pixels, origin bottom-left. Overlay canvases map world to screen 1:1; camera canvases through the
// root canvas's camera. Raw pointers in NodeState live for one walk only.
// Sorted graphics (particle renderers, see ISortedGraphic) are roots of their own too, listed among the canvases.
#include "Engine/Core/Transform.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Rect.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Math/Vector3.h"

#include <optional>
#include <vector>

namespace Engine
{

class Camera;
class Canvas;
class Graphic;
class GraphicRaycaster;

// An affine map (3x3 linear part by columns plus a translation).
struct UIAffine
{
    Vector3 ax{1, 0, 0};
    Vector3 ay{0, 1, 0};
    Vector3 az{0, 0, 1};
    Vector3 t;

    Vector3 Apply(Vector3 p) const { return ax * p.x + ay * p.y + az * p.z + t; }
    Vector2 Apply(Vector2 p) const { return {ax.x * p.x + ay.x * p.y + t.x, ax.y * p.x + ay.y * p.y + t.y}; }
    UIAffine operator*(const UIAffine& local) const;
    static UIAffine TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    // The point of the local z = 0 plane that projects (along z) onto `screen`; nullopt when the plane is edge-on.
    std::optional<Vector2> InverseApply(Vector2 screen) const;
    // Screen-aligned bounds of a local rect.
    Rect Bounds(const Rect& local) const;
};

struct UINodeState
{
    Rect rect; // local rect; a plain Transform counts as an empty rect at its origin
    UIAffine toScreen;
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    std::optional<Rect> clip; // screen pixels
    Canvas* canvas = nullptr;
    GraphicRaycaster* raycaster = nullptr;
};

struct UIDrawRoot
{
    Canvas* canvas = nullptr; // for a sorted graphic: the canvas it sits in
    Canvas* rootCanvas = nullptr;
    UINodeState parentState;
    int sortingLayer = 0;
    int sortingOrder = 0;
    Graphic* graphic = nullptr; // set: a sorted graphic, drawn alone
};

// A graphic that sorts on its own, as a particle renderer does, and adds itself to the traversal while enabled.
// It is drawn and hit apart from its canvas, as a root keyed like a canvas: its root canvas's camera, its sorting
// layer and order, then its place in the hierarchy (so at its canvas's own order it draws over that canvas).
// Canvas groups above it apply; masks above it do not (as for a nested canvas that overrides sorting).
class ISortedGraphic
{
public:
    virtual int sortingLayerValue() const = 0;
    virtual int sortingOrderValue() const = 0;

protected:
    ~ISortedGraphic() = default;
};

class CanvasTraversal
{
public:
    class Visitor
    {
    public:
        virtual ~Visitor() = default;
        virtual void VisitGraphic(Graphic& graphic, const UINodeState& state) = 0;
        virtual void PushClip(const Rect& screenRect) { (void)screenRect; }
        virtual void PopClip() {}
    };

    static std::vector<UIDrawRoot> CollectRoots();
    static void Walk(const UIDrawRoot& root, Visitor& visitor);
    // Walks every root in order.
    static void WalkAll(Visitor& visitor);

    // World to screen for the tree of `rootCanvas`: identity for overlay, the camera's projection otherwise.
    static UIAffine ScreenFromWorld(const Canvas& rootCanvas);

    // `graphic` must implement ISortedGraphic; World::Reset empties the list.
    static void AddSortedGraphic(Graphic* graphic);
    static void RemoveSortedGraphic(const Graphic* graphic);
};

} // namespace Engine
