#pragma once
// A part of a GameObject. The GameObject owns its components (Transform first, then in the order added); a
// component never changes object. GetComponent* forward to the owning object (templates defined in GameObject.h;
// MonoBehaviour.h and Transform.h include it at their end, so one include gives the whole object model).
#include "Engine/Core/Object.h"

#include <vector>

namespace Engine
{

class GameObject;
class Transform;

class Component : public Object
{
public:
    GameObject* gameObject() const { return m_GameObject; }
    const std::string& name() const override;
    void SetName(std::string name) override;
    Transform* transform() const;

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

protected:
    Component() = default;
    void DestroyNow() override;

private:
    friend class GameObject;
    // Lifecycle entry points driven by GameObject; only MonoBehaviour reacts.
    virtual void HandleActivated() {}
    virtual void HandleDeactivated() {}
    virtual void HandleDestroying() {}

    GameObject* m_GameObject = nullptr;
    bool m_Destroying = false;
};

} // namespace Engine
