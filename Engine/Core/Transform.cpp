/*
 * Maintains the transform tree and composes world values by walking the parent chain. An attached
 * transform sits in one sibling list: its parent's children, or its scene's roots when it has no
 * parent, and m_Scene is set just for roots. Detach and AttachTo keep pointers and lists in step
 * and work as a pair. World setters convert through the parent and store local values.
 */
#include "Engine/Core/Transform.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"

#include <algorithm>
#include <stdexcept>

namespace Engine
{

namespace
{

float SafeDivide(float a, float b)
{
    // A zero scale axis cannot be inverted; it yields 0 instead of infinity or NaN.
    return b != 0.0f ? a / b : 0.0f;
}

Vector3 SafeDivide(Vector3 a, Vector3 b)
{
    return {SafeDivide(a.x, b.x), SafeDivide(a.y, b.y), SafeDivide(a.z, b.z)};
}

} // namespace

std::vector<Transform*>& Transform::SiblingList() const
{
    return m_Parent ? m_Parent->m_Children : m_Scene->m_Roots;
}

void Transform::Detach()
{
    // Looked up before the pointers are cleared, since SiblingList chooses by m_Parent and
    // m_Scene.
    auto& siblings = SiblingList();
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    m_Parent = nullptr;
    m_Scene = nullptr;
}

void Transform::AttachTo(Transform* parent, Scene* scene)
{
    if (parent)
    {
        m_Parent = parent;
        parent->m_Children.push_back(this);
    }
    else
    {
        m_Scene = scene;
        scene->m_Roots.push_back(this);
    }
}

void Transform::DestroyNow()
{
    Debug::LogError("Destroying the transform component is not permitted. Destroy the GameObject instead.");
}

void Transform::SetParent(Transform* parent, bool worldPositionStays)
{
    if (parent == m_Parent)
        return;
    // IsChildOf counts the transform itself, so this rejects self-parenting too. A cycle would
    // make the walks up the parents endless.
    if (parent && parent->IsChildOf(this))
    {
        Debug::LogError("Cannot make '" + name() + "' a child of itself or of one of its descendants.");
        return;
    }
    // World values and the scene are read before Detach clears the links they come from. The scene
    // is taken from the root, as a child has none of its own.
    Vector3 worldPosition = position();
    Quaternion worldRotation = rotation();
    Vector3 worldScale = lossyScale();
    Scene* scene = root()->m_Scene;
    Detach();
    AttachTo(parent, scene);
    if (worldPositionStays)
    {
        SetRotation(worldRotation);
        // World scale 6 under a parent of lossy scale 2 becomes local scale 3.
        m_LocalScale = parent ? SafeDivide(worldScale, parent->lossyScale()) : worldScale;
        SetPosition(worldPosition);
    }
    gameObject()->UpdateActiveInHierarchy();
}

Transform* Transform::root() const
{
    const Transform* t = this;
    while (t->m_Parent)
        t = t->m_Parent;
    return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* ancestor) const
{
    for (const Transform* t = this; t; t = t->m_Parent)
        if (t == ancestor)
            return true;
    return false;
}

Transform* Transform::GetChild(int index) const
{
    if (index < 0 || index >= childCount())
        throw std::out_of_range("Transform child out of bounds");
    return m_Children[index];
}

int Transform::GetSiblingIndex() const
{
    const auto& siblings = SiblingList();
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index)
{
    auto& siblings = SiblingList();
    int from = GetSiblingIndex();
    // The index is the final position: in A B C D, moving A to 2 gives B C A D, and moving D to 1
    // gives A D B C.
    int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (from < to)
        std::rotate(siblings.begin() + from, siblings.begin() + from + 1, siblings.begin() + to + 1);
    else if (from > to)
        std::rotate(siblings.begin() + to, siblings.begin() + from, siblings.begin() + from + 1);
}

void Transform::SetAsLastSibling()
{
    SetSiblingIndex(static_cast<int>(SiblingList().size()) - 1);
}

// An empty path returns this transform. Each segment takes the first child of that name in sibling
// order and does not backtrack: for "a/b" with two children named a, just the first is searched
// for b.
Transform* Transform::Find(std::string_view path) const
{
    const Transform* current = this;
    while (current && !path.empty())
    {
        size_t slash = path.find('/');
        std::string_view segment = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (Transform* child : current->m_Children)
            if (child->gameObject()->name() == segment)
            {
                next = child;
                break;
            }
        current = next;
    }
    return const_cast<Transform*>(current);
}

Vector3 Transform::position() const
{
    return m_Parent ? m_Parent->TransformPoint(localPosition()) : localPosition();
}

void Transform::SetPosition(Vector3 world)
{
    SetLocalPosition(m_Parent ? m_Parent->InverseTransformPoint(world) : world);
}

Quaternion Transform::rotation() const
{
    return m_Parent ? m_Parent->rotation() * m_LocalRotation : m_LocalRotation;
}

void Transform::SetRotation(Quaternion world)
{
    // Solves parent * local = world; the inverse stays on the left because quaternion products do
    // not commute.
    m_LocalRotation = m_Parent ? Quaternion::Inverse(m_Parent->rotation()) * world : world;
}

Vector3 Transform::lossyScale() const
{
    return m_Parent ? Vector3::Scale(m_Parent->lossyScale(), m_LocalScale) : m_LocalScale;
}

Vector3 Transform::TransformPoint(Vector3 local) const
{
    // Unrotated, with scale 2 and position 10, local 3 becomes 16. The position is read through
    // the virtual localPosition(), so an override takes part.
    Vector3 inParent = localPosition() + m_LocalRotation * Vector3::Scale(m_LocalScale, local);
    return m_Parent ? m_Parent->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const
{
    // Undoes TransformPoint in reverse, outermost ancestor first, then translation, rotation and
    // scale: 16 goes back to 6, then 3.
    Vector3 inParent = m_Parent ? m_Parent->InverseTransformPoint(world) : world;
    return SafeDivide(Quaternion::Inverse(m_LocalRotation) * (inParent - localPosition()), m_LocalScale);
}

Vector3 Transform::TransformVector(Vector3 local) const
{
    // No translation, so local 3 at scale 2 gives 6 wherever the transform is.
    Vector3 inParent = m_LocalRotation * Vector3::Scale(m_LocalScale, local);
    return m_Parent ? m_Parent->TransformVector(inParent) : inParent;
}

Vector3 Transform::InverseTransformVector(Vector3 world) const
{
    Vector3 inParent = m_Parent ? m_Parent->InverseTransformVector(world) : world;
    return SafeDivide(Quaternion::Inverse(m_LocalRotation) * inParent, m_LocalScale);
}

} // namespace Engine
