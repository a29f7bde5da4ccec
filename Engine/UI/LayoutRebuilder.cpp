/*
 * Keeps two lists, the enabled controllers and the rects marked since the last phase, and turns
 * them into layout passes. RebuildAll resolves both lists to layout roots, removes duplicates,
 * sorts by depth and calls Rebuild on each root. Rebuild alternates the two recursive walks,
 * PerformLayoutCalculation to gather sizes bottom-up and PerformLayoutControl to apply them
 * top-down. Entries are held as Refs, so objects destroyed in between are skipped.
 */
#include "Engine/UI/LayoutRebuilder.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Guard.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/World.h"
#include "Engine/UI/ILayoutElement.h"
#include "Engine/UI/UICast.h"
#include "Engine/UI/UISystem.h"

#include <algorithm>
#include <vector>

namespace Engine
{

namespace
{

struct State
{
    std::vector<Ref<Component>> controllers;
    std::vector<Ref<RectTransform>> marked;
};

State& S()
{
    // Allocated once and never deleted, so it stays valid while other statics are destroyed. The
    // registered reset empties the lists but keeps the object.
    static State* state = []
    {
        World::RegisterReset("Engine.UI.LayoutRebuilder", [] { S() = {}; });
        return new State();
    }();
    return *state;
}

template <class T>
bool HasActive(const GameObject* go)
{
    for (const auto& component : go->components())
        if (UICast<T>(component.get()) && IsActiveComponent(component.get()))
            return true;
    return false;
}

// Calls `action` on every active T of `go`, in component order; `filter` picks among them.
template <class T, class F, class P>
void ForEachActive(const GameObject* go, const F& action, const P& filter)
{
    for (const auto& component : go->components())
        if (T* cast = UICast<T>(component.get()); cast && filter(component.get()) && IsActiveComponent(component.get()))
            action(*cast);
}

// Climbs while the direct parent has an active layout group. For A > B > C with groups on A and B,
// C resolves to A; without the group on B, C is its own root even though A has one.
RectTransform* LayoutRootOf(RectTransform* rect)
{
    RectTransform* root = rect;
    while (RectTransform* parent = AsRectTransform(root->parent()))
    {
        if (!HasActive<ILayoutGroup>(parent->gameObject()))
            break;
        root = parent;
    }
    return root;
}

int DepthOf(const Transform* t)
{
    int depth = 0;
    for (t = t->parent(); t; t = t->parent())
        ++depth;
    return depth;
}

// Children go first because a group derives its own sizes from theirs. An object with neither an
// active layout element nor a layout group ends the descent, so nothing below it is calculated in
// this walk.
template <class F>
void PerformLayoutCalculation(RectTransform* rect, const F& action)
{
    const GameObject* go = rect->gameObject();
    if (!HasActive<ILayoutElement>(go) && !FindUIComponent<ILayoutGroup>(go))
        return;
    // Indexing and rereading the size on each step keeps the loop valid if a callback changes the
    // child list, where an iterator could dangle.
    for (size_t i = 0; i < rect->children().size(); ++i)
        if (RectTransform* child = AsRectTransform(rect->children()[i]);
            child && child->gameObject()->activeInHierarchy())
            PerformLayoutCalculation(child, action);
    ForEachActive<ILayoutElement>(go, action, [](const Component*) { return true; });
}

template <class F>
void PerformLayoutControl(RectTransform* rect, const F& action)
{
    const GameObject* go = rect->gameObject();
    if (!HasActive<ILayoutController>(go))
        return;
    // Self controllers run first so that the object's own size is settled before its groups divide
    // that space among the children.
    ForEachActive<ILayoutController>(go, action, [](const Component* c) { return UICast<ILayoutSelfController>(c); });
    ForEachActive<ILayoutController>(go, action, [](const Component* c) { return !UICast<ILayoutSelfController>(c); });
    for (size_t i = 0; i < rect->children().size(); ++i)
        if (RectTransform* child = AsRectTransform(rect->children()[i]);
            child && child->gameObject()->activeInHierarchy())
            PerformLayoutControl(child, action);
}

// The horizontal axis is finished before vertical input starts, because a height can depend on the
// final width, as with wrapped text.
void Rebuild(RectTransform* rect)
{
    PerformLayoutCalculation(rect, [](ILayoutElement& e) { e.CalculateLayoutInputHorizontal(); });
    PerformLayoutControl(rect, [](ILayoutController& c) { c.SetLayoutHorizontal(); });
    PerformLayoutCalculation(rect, [](ILayoutElement& e) { e.CalculateLayoutInputVertical(); });
    PerformLayoutControl(rect, [](ILayoutController& c) { c.SetLayoutVertical(); });
}

} // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect)
{
    if (!rect)
        return;
    UISystem::UpdateCanvases();
    Rebuild(rect);
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect)
{
    if (!rect)
        return;
    UISystem::EnsureInstalled();
    RectTransform* root = LayoutRootOf(rect);
    // With no group above and no active controller on the rect itself, PerformLayoutControl would
    // return at once, so there is nothing to queue.
    if (root == rect && !HasActive<ILayoutController>(rect->gameObject()))
        return;
    S().marked.emplace_back(root);
}

void LayoutRebuilder::RebuildAll()
{
    State& s = S();
    std::vector<RectTransform*> roots;
    for (const Ref<Component>& ref : s.controllers)
        if (Component* controller = ref.Get())
            if (RectTransform* rect = AsRectTransform(controller->transform()))
                roots.push_back(LayoutRootOf(rect));
    // Taking the list out first means that marks made during the rebuilds below land in the
    // emptied list and wait for the next phase. A moved-from vector has unspecified contents,
    // hence the explicit clear.
    std::vector<Ref<RectTransform>> marked = std::move(s.marked);
    s.marked.clear();
    // The root is resolved again because the hierarchy may have changed since the mark. Rects that
    // are inactive by now are dropped, and their mark with them.
    for (const Ref<RectTransform>& ref : marked)
        if (RectTransform* rect = ref.Get(); rect && rect->gameObject()->activeInHierarchy())
            roots.push_back(LayoutRootOf(rect));
    // Sorting by address only brings equal pointers together for unique, so two groups under one
    // root cause a single rebuild.
    std::sort(roots.begin(), roots.end());
    roots.erase(std::unique(roots.begin(), roots.end()), roots.end());
    // Refs again, since rebuilding one root may destroy another that is still waiting.
    std::vector<std::pair<int, Ref<RectTransform>>> ordered;
    ordered.reserve(roots.size());
    for (RectTransform* root : roots)
        ordered.emplace_back(DepthOf(root), root);
    // An outer root at depth 1 runs before a nested one at depth 3, so the inner layout works with
    // the size the outer one has just set.
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [depth, ref] : ordered)
        if (RectTransform* root = ref.Get())
            InvokeGuarded([root] { Rebuild(root); });
}

void LayoutRebuilder::RegisterController(Component* controller)
{
    UISystem::EnsureInstalled();
    S().controllers.emplace_back(controller);
}

void LayoutRebuilder::UnregisterController(Component* controller)
{
    // Also sweeps out entries whose component is already gone.
    std::erase_if(S().controllers, [controller](const Ref<Component>& ref) { return ref == controller || !ref; });
}

} // namespace Engine
