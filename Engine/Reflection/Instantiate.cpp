// Object::Instantiate (declared in Engine/Core/Object.h): deep copy through the registered field visitors.
// The copy is built in two passes, the tree with all its components first, then the fields, so a Ref into the
// copied tree can be remapped to its copy wherever it points; Refs elsewhere are kept (FieldCopier.h). The copy's
// root stays inactive until it is placed, so its behaviours wake (Awake, OnEnable) only once every field is set,
// and only when the copy ends up active in hierarchy.
// Placement as the engine's original: no parent keeps the original's world position and rotation; with a parent,
// worldPositionStays = false keeps the local values, true keeps the world ones. The copy's root is named
// "<name>(Clone)". A component type that is not registered cannot be copied: one error line, the rest is copied.
#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Reflection/GameObjectTemplate.h"
#include "Engine/Reflection/TypeRegistry.h"

#include <stdexcept>
#include <vector>

namespace Engine
{

namespace
{

void CopyLocalValues(const Transform& from, Transform& to)
{
    to.SetLocalRotation(from.localRotation());
    to.SetLocalScale(from.localScale());
    auto* fromRect = dynamic_cast<const RectTransform*>(&from);
    if (!fromRect)
    {
        to.SetLocalPosition(from.localPosition());
        return;
    }
    auto& toRect = static_cast<RectTransform&>(to);
    toRect.SetAnchorMin(fromRect->anchorMin());
    toRect.SetAnchorMax(fromRect->anchorMax());
    toRect.SetPivot(fromRect->pivot());
    toRect.SetSizeDelta(fromRect->sizeDelta());
    toRect.SetAnchoredPosition3D(fromRect->anchoredPosition3D());
}

class Cloner
{
public:
    RemapTable remap;

    GameObject* CloneNode(const GameObject& original, Transform* parent, std::string name)
    {
        const Transform* from = original.transform();
        GameObject* copy = GameObject::Create(std::move(name), parent, dynamic_cast<const RectTransform*>(from));
        copy->SetActive(parent ? original.activeSelf() : false);
        copy->SetLayer(original.layer());
        remap.emplace(&original, copy);
        remap.emplace(from, copy->transform());
        CopyLocalValues(*from, *copy->transform());
        for (Component* component : original.GetComponents<Component>())
        {
            if (component == from)
                continue;
            const ComponentType* type = TypeRegistry::Find(typeid(*component));
            if (!type)
            {
                Debug::LogError("Instantiate: the component " + detail::ReadableTypeName(typeid(*component)) + " on '" +
                                original.name() + "' is not registered; it is not copied");
                continue;
            }
            Component* made = type->create(*copy);
            remap.emplace(component, made);
            m_Pairs.push_back({component, made, type});
        }
        for (Transform* child : from->children())
            CloneNode(*child->gameObject(), copy->transform(), child->gameObject()->name());
        return copy;
    }

    void CopyFields() const
    {
        for (const Pair& pair : m_Pairs)
        {
            if (auto* behaviour = dynamic_cast<const Behaviour*>(pair.from))
                static_cast<Behaviour*>(pair.to)->SetEnabled(behaviour->enabled());
            pair.type->copy(*pair.from, *pair.to, remap);
        }
    }

private:
    struct Pair
    {
        const Component* from;
        Component* to;
        const ComponentType* type;
    };
    std::vector<Pair> m_Pairs;
};

void Place(const Transform& from, Transform& to, Transform* parent, bool worldPositionStays)
{
    if (parent && !worldPositionStays)
    {
        to.SetParent(parent, false);
        return;
    }
    to.SetPosition(from.position());
    to.SetRotation(from.rotation());
    if (parent)
        to.SetParent(parent, true);
}

} // namespace

Object* Object::Instantiate(const Object* original, Transform* parent, bool worldPositionStays)
{
    if (!original || !original->IsAlive())
        throw std::invalid_argument("The Object you want to instantiate is null.");
    const auto* component = dynamic_cast<const Component*>(original);
    const GameObject* source = component ? component->gameObject() : dynamic_cast<const GameObject*>(original);
    if (auto* tmpl = dynamic_cast<const GameObjectTemplate*>(original))
        source = tmpl->root();
    if (!source)
        throw std::invalid_argument("Instantiate: a " + detail::ReadableTypeName(typeid(*original)) +
                                    " cannot be instantiated");

    Cloner cloner;
    GameObject* copy = cloner.CloneNode(*source, nullptr, source->name() + "(Clone)");
    cloner.CopyFields();
    Place(*source->transform(), *copy->transform(), parent, worldPositionStays);
    copy->SetActive(source->activeSelf());
    if (component)
        return cloner.remap.at(component);
    return copy;
}

} // namespace Engine
