#pragma once
// Position, rotation and scale of a GameObject and its place in the hierarchy.
// The children vector is the sibling order, which is also the draw order of UI. Roots are ordered in their scene.
// World values are composed on demand from the local TRS chain (no cached matrices): TransformPoint applies
// scale, then rotation, then translation, up to the root, which is exact for any hierarchy.
#include "Engine/Core/Component.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Vector3.h"

#include <string_view>
#include <vector>

namespace Engine
{

class Scene;

class Transform : public Component
{
public:
    Transform() = default;
    ~Transform() override = default;

    Transform* parent() const { return m_Parent; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    bool IsChildOf(const Transform* ancestor) const;

    int childCount() const { return static_cast<int>(m_Children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return m_Children; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // "a/b/c" by child names, inactive children included.
    Transform* Find(std::string_view path) const;

    virtual Vector3 localPosition() const { return m_LocalPosition; }
    virtual void SetLocalPosition(Vector3 value) { m_LocalPosition = value; }
    Quaternion localRotation() const { return m_LocalRotation; }
    void SetLocalRotation(Quaternion value) { m_LocalRotation = value; }
    Vector3 localScale() const { return m_LocalScale; }
    void SetLocalScale(Vector3 value) { m_LocalScale = value; }
    Vector3 localEulerAngles() const { return m_LocalRotation.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { m_LocalRotation = Quaternion::Euler(degrees); }

    Vector3 position() const;
    void SetPosition(Vector3 world);
    Quaternion rotation() const;
    void SetRotation(Quaternion world);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    // Product of the local scales up the chain (exact without rotations; an approximation with them).
    Vector3 lossyScale() const;

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const { return Quaternion::Inverse(rotation()) * world; }
    Vector3 TransformVector(Vector3 local) const;
    Vector3 InverseTransformVector(Vector3 world) const;

    // The scene a root transform belongs to (nullptr below the root).
    Scene* rootScene() const { return m_Scene; }

protected:
    void DestroyNow() override;

    Vector3 m_LocalPosition;
    Quaternion m_LocalRotation;
    Vector3 m_LocalScale = Vector3::one();

private:
    friend class GameObject;
    friend class Scene;
    friend class SceneManager;
    std::vector<Transform*>& SiblingList() const;
    void Detach();
    void AttachTo(Transform* parent, Scene* scene);

    Transform* m_Parent = nullptr;
    Scene* m_Scene = nullptr;
    std::vector<Transform*> m_Children;
};

} // namespace Engine

#include "Engine/Core/GameObject.h"
