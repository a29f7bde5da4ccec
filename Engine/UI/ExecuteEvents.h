#pragma once
// Sending an event to an object and bubbling it up the hierarchy.
// Execute calls every handler of the type on the target itself (components that are behaviours only when active
// and enabled), each guarded so one throwing handler neither stops the others nor the frame. Handlers are collected
// before the first call, as Refs, so a handler that destroys a sibling component never reaches freed memory.
// ExecuteHierarchy walks from `root` up through its parents and sends the event to the first object that can
// handle it, returning that object (nullptr when none can).
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Guard.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/EventHandlers.h"

#include <vector>

namespace Engine
{

template <class H, class D>
using EventFunction = void (*)(H& handler, D& eventData);

class ExecuteEvents
{
public:
    template <class H, class D>
    static bool Execute(GameObject* target, D& eventData, EventFunction<H, D> functor)
    {
        if (!target)
            return false;
        std::vector<Ref<Component>> handlers;
        for (const auto& component : target->components())
            if (Handles<H>(component.get()))
                handlers.emplace_back(component.get());
        for (const Ref<Component>& ref : handlers)
            if (H* handler = dynamic_cast<H*>(ref.Get()))
                InvokeGuarded([&] { functor(*handler, eventData); });
        return !handlers.empty();
    }

    template <class H, class D>
    static GameObject* ExecuteHierarchy(GameObject* root, D& eventData, EventFunction<H, D> functor)
    {
        GameObject* target = GetEventHandler<H>(root);
        if (target)
            Execute<H>(target, eventData, functor);
        return target;
    }

    template <class H>
    static bool CanHandleEvent(const GameObject* go)
    {
        if (!go)
            return false;
        for (const auto& component : go->components())
            if (Handles<H>(component.get()))
                return true;
        return false;
    }

    // The first object from `root` up its parents that can handle H.
    template <class H>
    static GameObject* GetEventHandler(GameObject* root)
    {
        for (Transform* t = root ? root->transform() : nullptr; t; t = t->parent())
            if (CanHandleEvent<H>(t->gameObject()))
                return t->gameObject();
        return nullptr;
    }

    static constexpr EventFunction<IPointerEnterHandler, PointerEventData> pointerEnterHandler =
        [](IPointerEnterHandler& h, PointerEventData& d) { h.OnPointerEnter(d); };
    static constexpr EventFunction<IPointerExitHandler, PointerEventData> pointerExitHandler =
        [](IPointerExitHandler& h, PointerEventData& d) { h.OnPointerExit(d); };
    static constexpr EventFunction<IPointerDownHandler, PointerEventData> pointerDownHandler =
        [](IPointerDownHandler& h, PointerEventData& d) { h.OnPointerDown(d); };
    static constexpr EventFunction<IPointerUpHandler, PointerEventData> pointerUpHandler =
        [](IPointerUpHandler& h, PointerEventData& d) { h.OnPointerUp(d); };
    static constexpr EventFunction<IPointerClickHandler, PointerEventData> pointerClickHandler =
        [](IPointerClickHandler& h, PointerEventData& d) { h.OnPointerClick(d); };
    static constexpr EventFunction<IInitializePotentialDragHandler, PointerEventData> initializePotentialDrag =
        [](IInitializePotentialDragHandler& h, PointerEventData& d) { h.OnInitializePotentialDrag(d); };
    static constexpr EventFunction<IBeginDragHandler, PointerEventData> beginDragHandler =
        [](IBeginDragHandler& h, PointerEventData& d) { h.OnBeginDrag(d); };
    static constexpr EventFunction<IDragHandler, PointerEventData> dragHandler =
        [](IDragHandler& h, PointerEventData& d) { h.OnDrag(d); };
    static constexpr EventFunction<IEndDragHandler, PointerEventData> endDragHandler =
        [](IEndDragHandler& h, PointerEventData& d) { h.OnEndDrag(d); };
    static constexpr EventFunction<IScrollHandler, PointerEventData> scrollHandler =
        [](IScrollHandler& h, PointerEventData& d) { h.OnScroll(d); };
    static constexpr EventFunction<ISelectHandler, BaseEventData> selectHandler =
        [](ISelectHandler& h, BaseEventData& d) { h.OnSelect(d); };
    static constexpr EventFunction<IDeselectHandler, BaseEventData> deselectHandler =
        [](IDeselectHandler& h, BaseEventData& d) { h.OnDeselect(d); };

private:
    template <class H>
    static bool Handles(Component* component)
    {
        if (!dynamic_cast<H*>(component))
            return false;
        auto* behaviour = dynamic_cast<Behaviour*>(component);
        return !behaviour || behaviour->isActiveAndEnabled();
    }
};

} // namespace Engine
