#include "Engine/UI/LayoutRebuilder.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Guard.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/World.h"
#include "Engine/UI/ILayoutElement.h"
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
    static State* state = []
    {
        World::RegisterReset("Engine.UI.LayoutRebuilder", [] { S() = {}; });
        return new State();
    }();
    return *state;
}

bool IsActive(const Component* component)
{
    auto* behaviour = dynamic_cast<const Behaviour*>(component);
    return behaviour ? behaviour->isActiveAndEnabled() : component->gameObject()->activeInHierarchy();
}

template <class T>
std::vector<T*> ActiveComponents(const GameObject* go)
{
    std::vector<T*> out;
    for (const auto& component : go->components())
        if (auto* cast = dynamic_cast<T*>(component.get()); cast && IsActive(component.get()))
            out.push_back(cast);
    return out;
}

bool HasActiveLayoutGroup(const Transform* t)
{
    return t && !ActiveComponents<ILayoutGroup>(t->gameObject()).empty();
}

RectTransform* LayoutRootOf(RectTransform* rect)
{
    RectTransform* root = rect;
    while (auto* parent = dynamic_cast<RectTransform*>(root->parent()))
    {
        if (!HasActiveLayoutGroup(parent))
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

template <class F>
void PerformLayoutCalculation(RectTransform* rect, const F& action)
{
    std::vector<ILayoutElement*> elements = ActiveComponents<ILayoutElement>(rect->gameObject());
    if (elements.empty() && !rect->gameObject()->GetComponent<ILayoutGroup>())
        return;
    for (Transform* child : rect->children())
        if (auto* childRect = dynamic_cast<RectTransform*>(child);
            childRect && child->gameObject()->activeInHierarchy())
            PerformLayoutCalculation(childRect, action);
    for (ILayoutElement* element : elements)
        action(*element);
}

template <class F>
void PerformLayoutControl(RectTransform* rect, const F& action)
{
    std::vector<ILayoutController*> controllers = ActiveComponents<ILayoutController>(rect->gameObject());
    if (controllers.empty())
        return;
    for (ILayoutController* controller : controllers)
        if (dynamic_cast<ILayoutSelfController*>(controller))
            action(*controller);
    for (ILayoutController* controller : controllers)
        if (!dynamic_cast<ILayoutSelfController*>(controller))
            action(*controller);
    for (Transform* child : rect->children())
        if (auto* childRect = dynamic_cast<RectTransform*>(child);
            childRect && child->gameObject()->activeInHierarchy())
            PerformLayoutControl(childRect, action);
}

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
    if (root == rect && ActiveComponents<ILayoutController>(rect->gameObject()).empty())
        return;
    S().marked.emplace_back(root);
}

void LayoutRebuilder::RebuildAll()
{
    State& s = S();
    std::vector<RectTransform*> roots;
    for (const Ref<Component>& ref : s.controllers)
        if (Component* controller = ref.Get())
            if (auto* rect = dynamic_cast<RectTransform*>(controller->transform()))
                roots.push_back(LayoutRootOf(rect));
    std::vector<Ref<RectTransform>> marked = std::move(s.marked);
    s.marked.clear();
    for (const Ref<RectTransform>& ref : marked)
        if (RectTransform* rect = ref.Get(); rect && rect->gameObject()->activeInHierarchy())
            roots.push_back(LayoutRootOf(rect));
    std::sort(roots.begin(), roots.end());
    roots.erase(std::unique(roots.begin(), roots.end()), roots.end());
    std::vector<std::pair<int, Ref<RectTransform>>> ordered;
    ordered.reserve(roots.size());
    for (RectTransform* root : roots)
        ordered.emplace_back(DepthOf(root), root);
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
    std::erase_if(S().controllers, [controller](const Ref<Component>& ref) { return ref == controller || !ref; });
}

} // namespace Engine
