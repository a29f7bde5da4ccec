#pragma once
// Copies reflected fields from an original to its copy for Instantiate.
// A Ref whose target is in the copied tree (a GameObject, Transform or component of it) is pointed at that
// target's copy; any other Ref (assets, objects outside the tree, dead refs) is kept as it is. Lists and structs
// are copied element by element so refs inside them are remapped too; every other value is assigned.
// Only declared fields are copied, as a template only sets declared fields.
#include "Engine/Core/Ref.h"
#include "Engine/Reflection/FieldReader.h"

#include <unordered_map>

namespace Engine
{

// Original object -> its copy.
using RemapTable = std::unordered_map<const Object*, Object*>;

template <class T>
void CopyValue(const T& from, T& to, const RemapTable& remap);

struct FieldCopyVisitor
{
    const RemapTable& remap;

    template <class F>
    void operator()(const char*, const F& from, F& to) const
    {
        CopyValue(from, to, remap);
    }
};

template <class T>
void CopyValue(const T& from, T& to, const RemapTable& remap)
{
    if constexpr (detail::IsRef<T>)
    {
        using Target = typename detail::RefTarget<T>::Type;
        if (Target* target = from.Get())
            if (auto found = remap.find(target); found != remap.end())
            {
                to = Ref<Target>(static_cast<Target*>(found->second));
                return;
            }
        to = from;
    }
    else if constexpr (detail::IsList<T>)
    {
        using Element = typename detail::ListElement<T>::Type;
        if constexpr (detail::IsRef<Element> || detail::IsList<Element> ||
                      (Reflected<Element> && !HasFieldTraits<Element>))
        {
            to.resize(from.size());
            for (std::size_t i = 0; i < from.size(); ++i)
                CopyValue(from[i], to[i], remap);
        }
        else
            to = from;
    }
    else if constexpr (Reflected<T> && !HasFieldTraits<T>)
    {
        FieldCopyVisitor visitor{remap};
        T::EngineVisitFields(visitor, from, to);
    }
    else
        to = from;
}

} // namespace Engine
