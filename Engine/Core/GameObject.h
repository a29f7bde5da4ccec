#pragma once
// The scene object: owns its components; its Transform links it into the hierarchy.
// Ownership: every GameObject is owned by one engine-wide store (so reparenting and moving between scenes never
// moves ownership); the hierarchy itself is the Transform tree, and a scene holds its ordered root transforms.
// A GameObject has either a Transform or a RectTransform: Create(name, parent, true) makes a RectTransform, and
// AddComponent<RectTransform>() on a plain object replaces its Transform in place (children, parent, sibling index
// and local values kept; the old Transform's refs die).
// Activation: SetActive and SetParent recompute activeInHierarchy down the subtree, pre-order; on the way up each
// behaviour gets Awake (first time) then OnEnable, on the way down OnDisable. Callbacks may change activation
// again; every step re-reads the current state.
// Destruction (DestroyNow, run from the end-of-frame queue or DestroyImmediate): the whole subtree is marked,
// deactivated (OnDisable pre-order), then OnDestroy for every awoken behaviour (pre-order), then freed.
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Core/Transform.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine
{

class Scene;
class RectTransform;

class GameObject final : public Object
{
public:
    ~GameObject() override;

    static GameObject* Create(std::string name = "New Game Object", Transform* parent = nullptr, bool rect = false);

    Transform* transform() const { return m_Transform; }
    // The scene of the root of this object's tree.
    Scene* scene() const;

    bool activeSelf() const { return m_ActiveSelf; }
    bool activeInHierarchy() const { return m_ActiveInHierarchy; }
    void SetActive(bool value);
    // Bumped every time the object leaves "active in hierarchy" (and when destroyed); see MonoBehaviour.h.
    uint32_t activationId() const { return m_ActivationId; }
    bool isDestroying() const { return m_Destroying; }

    int layer() const { return m_Layer; }
    void SetLayer(int layer) { m_Layer = layer; }

    // nullptr when the new component (or this object) was destroyed by its own Awake or OnEnable.
    template <class T>
    T* AddComponent();
    // For factories that build a component without knowing its static type (reflection); `hooks` as HooksOf<T>().
    Component* AddComponent(std::unique_ptr<Component> component, HookMask hooks);

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    std::span<const std::unique_ptr<Component>> components() const { return m_Components; }

    // "Root/Child/Grandchild": the first name among the active root objects of the loaded scenes, the rest by child
    // name; only an object active in hierarchy is returned.
    static GameObject* Find(std::string_view path);

    // Every live game object, for engine-wide walks (FindObjectsOfType, World::Reset).
    static int liveGameObjectCount();
    static void DestroyAllImmediate();

protected:
    void DestroyNow() override;

private:
    friend class Object;
    friend class Transform;
    friend class Component;
    explicit GameObject(std::string name);

    Component* Attach(std::unique_ptr<Component> component, HookMask hooks);
    RectTransform* ReplaceTransformWithRect();
    void UpdateActiveInHierarchy();
    void DestroyComponentNow(Component* component);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    Transform* m_Transform = nullptr;
    std::vector<std::unique_ptr<Component>> m_Components;
    int m_Layer = 0;
    uint32_t m_ActivationId = 0;
    int m_StoreIndex = -1;
    bool m_ActiveSelf = true;
    bool m_ActiveInHierarchy = false;
    bool m_Destroying = false;
};

template <class T>
T* GameObject::AddComponent()
{
    static_assert(std::is_base_of_v<Component, T>, "AddComponent<T>: T must be a Component");
    if constexpr (std::is_same_v<T, RectTransform>)
        return ReplaceTransformWithRect();
    else
    {
        static_assert(!std::is_same_v<T, Transform>, "a GameObject always has exactly one Transform");
        return static_cast<T*>(Attach(std::make_unique<T>(), HooksOf<T>()));
    }
}

template <class T>
T* GameObject::GetComponent() const
{
    if constexpr (std::is_same_v<T, Transform>)
        return m_Transform;
    for (const auto& component : m_Components)
        if (!component->m_Destroying)
            if (T* cast = dynamic_cast<T*>(component.get()))
                return cast;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const
{
    std::vector<T*> out;
    for (const auto& component : m_Components)
        if (!component->m_Destroying)
            if (T* cast = dynamic_cast<T*>(component.get()))
                out.push_back(cast);
    return out;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const
{
    if (!includeInactive && !m_ActiveInHierarchy)
        return;
    for (const auto& component : m_Components)
        if (!component->m_Destroying)
            if (T* cast = dynamic_cast<T*>(component.get()))
            {
                out.push_back(cast);
                if (firstOnly)
                    return;
            }
    for (int i = 0; i < m_Transform->childCount(); ++i)
    {
        m_Transform->GetChild(i)->gameObject()->CollectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty())
            return;
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const
{
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const
{
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, false);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const
{
    for (Transform* t = m_Transform; t; t = t->parent())
    {
        GameObject* go = t->gameObject();
        if (includeInactive || go->m_ActiveInHierarchy)
            if (T* found = go->GetComponent<T>())
                return found;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const
{
    return m_GameObject->GetComponent<T>();
}

template <class T>
std::vector<T*> Component::GetComponents() const
{
    return m_GameObject->GetComponents<T>();
}

template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const
{
    return m_GameObject->GetComponentInChildren<T>(includeInactive);
}

template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const
{
    return m_GameObject->GetComponentsInChildren<T>(includeInactive);
}

template <class T>
T* Component::GetComponentInParent(bool includeInactive) const
{
    return m_GameObject->GetComponentInParent<T>(includeInactive);
}

} // namespace Engine

#include "Engine/Core/RectTransform.h"
#include "Engine/Core/SceneManager.h"

namespace Engine
{

template <class T>
std::vector<T*> Object::FindObjectsOfType()
{
    std::vector<T*> out;
    for (Scene* scene : SceneManager::loadedScenes())
        for (Transform* root : scene->roots())
            root->gameObject()->CollectInChildren(out, false, false);
    return out;
}

template <class T>
T* Object::FindObjectOfType()
{
    std::vector<T*> out;
    for (Scene* scene : SceneManager::loadedScenes())
        for (Transform* root : scene->roots())
        {
            root->gameObject()->CollectInChildren(out, false, true);
            if (!out.empty())
                return out.front();
        }
    return nullptr;
}

} // namespace Engine
