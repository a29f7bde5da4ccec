#pragma once
// Fast casts of components to the UI types and interfaces the per-frame walks ask about.
// dynamic_cast compares type names with strcmp for every class it passes, and the draw walk, hit tests and layout
// ask every component of every node several such questions each frame; that was most of a frame's time. The
// answers depend only on a component's dynamic type, so they are worked out once per type (with dynamic_cast) and
// kept as the offset from the Component to the asked-for base (no virtual inheritance is involved, so the offset
// is the same for every object of the type). The table only grows with the number of component types; it holds
// facts about code, so World::Reset leaves it alone. Main thread only.
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/RectTransform.h"

#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <vector>

namespace Engine
{

class Canvas;
class CanvasGroup;
class Graphic;
class GraphicRaycaster;
class Mask;
class RectMask2D;
class Selectable;
class ILayoutElement;
class ILayoutController;
class ILayoutSelfController;
class ILayoutGroup;
class ILayoutIgnorer;

namespace detail
{

enum class UISlot
{
    Behaviour,
    Canvas,
    CanvasGroup,
    Graphic,
    GraphicRaycaster,
    Mask,
    RectMask2D,
    LayoutElement,
    LayoutController,
    LayoutSelfController,
    LayoutGroup,
    LayoutIgnorer,
    Count,
};

template <class T>
constexpr UISlot SlotOf();
template <>
constexpr UISlot SlotOf<Behaviour>()
{
    return UISlot::Behaviour;
}
template <>
constexpr UISlot SlotOf<Canvas>()
{
    return UISlot::Canvas;
}
template <>
constexpr UISlot SlotOf<CanvasGroup>()
{
    return UISlot::CanvasGroup;
}
template <>
constexpr UISlot SlotOf<Graphic>()
{
    return UISlot::Graphic;
}
template <>
constexpr UISlot SlotOf<GraphicRaycaster>()
{
    return UISlot::GraphicRaycaster;
}
template <>
constexpr UISlot SlotOf<Mask>()
{
    return UISlot::Mask;
}
template <>
constexpr UISlot SlotOf<RectMask2D>()
{
    return UISlot::RectMask2D;
}
template <>
constexpr UISlot SlotOf<ILayoutElement>()
{
    return UISlot::LayoutElement;
}
template <>
constexpr UISlot SlotOf<ILayoutController>()
{
    return UISlot::LayoutController;
}
template <>
constexpr UISlot SlotOf<ILayoutSelfController>()
{
    return UISlot::LayoutSelfController;
}
template <>
constexpr UISlot SlotOf<ILayoutGroup>()
{
    return UISlot::LayoutGroup;
}
template <>
constexpr UISlot SlotOf<ILayoutIgnorer>()
{
    return UISlot::LayoutIgnorer;
}

constexpr std::ptrdiff_t kNoCast = PTRDIFF_MIN;

// Recently used types answer from this direct-mapped table, without hashing or a guarded static.
struct UICastEntry
{
    const std::type_info* type = nullptr;
    const std::ptrdiff_t* offsets = nullptr;
};
inline UICastEntry g_UICastRecent[64];

// Fills `slot` for the component's type (building its offsets on first sight).
const std::ptrdiff_t* UICastOffsetsSlow(const Component& component, UICastEntry& slot);

// Offsets from a component of this one's dynamic type to each slot's type, kNoCast where it is not one.
inline const std::ptrdiff_t* UICastOffsets(const Component& component)
{
    const std::type_info* type = &typeid(component);
    UICastEntry& slot = g_UICastRecent[(reinterpret_cast<std::uintptr_t>(type) * 0x9E3779B97F4A7C15ull) >> 58];
    return slot.type == type ? slot.offsets : UICastOffsetsSlow(component, slot);
}

} // namespace detail

template <class T>
T* UICast(const Component* component)
{
    if (!component)
        return nullptr;
    std::ptrdiff_t offset = detail::UICastOffsets(*component)[static_cast<int>(detail::SlotOf<T>())];
    if (offset == detail::kNoCast)
        return nullptr;
    return reinterpret_cast<T*>(reinterpret_cast<char*>(const_cast<Component*>(component)) + offset);
}

// Behaviours count when active and enabled; other components when their object is active.
inline bool IsActiveComponent(const Component* component)
{
    const Behaviour* behaviour = UICast<Behaviour>(component);
    return behaviour ? behaviour->isActiveAndEnabled() : component->gameObject()->activeInHierarchy();
}

// RectTransform is final, so its exact type decides (and a RectTransform's typeid compares by pointer).
inline RectTransform* AsRectTransform(const Transform* t)
{
    return t && typeid(*t) == typeid(RectTransform) ? static_cast<RectTransform*>(const_cast<Transform*>(t)) : nullptr;
}

// The first component of type T on `go`.
template <class T>
T* FindUIComponent(const GameObject* go)
{
    for (const auto& component : go->components())
        if (T* cast = UICast<T>(component.get()))
            return cast;
    return nullptr;
}

// Components of type T on `go` that are active (see IsActiveComponent).
template <class T>
void ActiveUIComponents(const GameObject* go, std::vector<T*>& out)
{
    out.clear();
    for (const auto& component : go->components())
        if (T* cast = UICast<T>(component.get()); cast && IsActiveComponent(component.get()))
            out.push_back(cast);
}

} // namespace Engine
