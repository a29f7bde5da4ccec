/*
 * Works out, once per dynamic component type, the byte offsets that UICast adds to a component
 * pointer. UICastOffsetsSlow runs when the recent-types table misses; it finds or builds the
 * type's offsets and points the given entry at them.
 */
#include "Engine/UI/UICast.h"

#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/GraphicRaycaster.h"
#include "Engine/UI/ILayoutElement.h"
#include "Engine/UI/Mask.h"
#include "Engine/UI/RectMask2D.h"

#include <array>
#include <cstdint>
#include <typeinfo>
#include <unordered_map>

namespace Engine::detail
{

namespace
{

using Offsets = std::array<std::ptrdiff_t, static_cast<size_t>(UISlot::Count)>;

template <class T>
void Fill(Offsets& offsets, const Component& component)
{
    auto* cast = dynamic_cast<const T*>(&component);
    // An offset of 0 is a valid cast, so failure needs its own marker.
    offsets[static_cast<size_t>(SlotOf<T>())] =
        cast ? reinterpret_cast<const char*>(cast) - reinterpret_cast<const char*>(&component) : kNoCast;
}

Offsets Build(const Component& component)
{
    // Every slot needs a Fill below: one left out would stay 0 and pass for a successful cast.
    Offsets offsets{};
    Fill<Behaviour>(offsets, component);
    Fill<Canvas>(offsets, component);
    Fill<CanvasGroup>(offsets, component);
    Fill<Graphic>(offsets, component);
    Fill<GraphicRaycaster>(offsets, component);
    Fill<Mask>(offsets, component);
    Fill<RectMask2D>(offsets, component);
    Fill<ILayoutElement>(offsets, component);
    Fill<ILayoutController>(offsets, component);
    Fill<ILayoutSelfController>(offsets, component);
    Fill<ILayoutGroup>(offsets, component);
    Fill<ILayoutIgnorer>(offsets, component);
    return offsets;
}

} // namespace

const std::ptrdiff_t* UICastOffsetsSlow(const Component& component, UICastEntry& slot)
{
    static std::unordered_map<const std::type_info*, Offsets> tables;
    const std::type_info* type = &typeid(component);
    auto found = tables.find(type);
    if (found == tables.end())
        found = tables.emplace(type, Build(component)).first;
    // Entries are never erased and unordered_map keeps elements in place when it rehashes, so this
    // pointer stays valid. A type that loses its recent entry to another is found again here
    // without rebuilding.
    slot = {type, found->second.data()};
    return slot.offsets;
}

} // namespace Engine::detail
