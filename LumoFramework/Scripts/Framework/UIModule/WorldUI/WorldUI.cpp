/*
 * Feeds a WorldUIBinding from a component's life cycle. Setters store their value and go through
 * Rebind, where the subclass hands all current values to the binding; LateUpdate then runs it. The
 * binding is created by the first rebind that has a target UI, and until then LateUpdate does
 * nothing.
 */
#include "LumoFramework/Scripts/Framework/UIModule/WorldUI/WorldUI.h"

#include "Engine/UI/Camera.h"

namespace Lumo
{

void WorldUI::Rebind()
{
    // Values set before the target UI are only stored; SetTargetUI or Start passes them on later.
    if (!m_TargetUI)
        return;
    m_IsDirty = true;
    OnWorldUIBinding();
}

void WorldUI::Start()
{
    Rebind(); // fields set in a template bind once the object is live
}

void WorldUI::SetTargetUI(Engine::Transform* value)
{
    m_TargetUI = value;
    Rebind();
}

void WorldUI::SetWorldOffset(Engine::Vector3 value)
{
    m_WorldOffset = value;
    Rebind();
}

void WorldUI::SetUIOffset(Engine::Vector3 value)
{
    m_UIOffset = value;
    Rebind();
}

void WorldUI::SetDirty()
{
    m_IsDirty = true;
    // Both flags are needed: the component's lets LateUpdate through out of view, the binding's
    // forces a placement although the point stands still.
    if (m_Binding)
        m_Binding->SetDirty();
}

bool WorldUI::IsWorldPositionInView(Engine::Vector3 pos)
{
    const Engine::Camera* main = Engine::Camera::main();
    if (!main)
        return false;
    m_ViewPos = main->WorldToViewportPoint(pos);
    return m_ViewPos.x >= -0.2f && m_ViewPos.x <= 1.2f && m_ViewPos.y >= -0.2f && m_ViewPos.y <= 1.2f;
}

void WorldUI::LateUpdate()
{
    // IsNeedUpdate is asked first, so the subclasses' view check refreshes m_ViewPos even when the
    // dirty flag alone would do.
    if (!m_Binding || !(IsNeedUpdate() || m_IsDirty))
        return;
    m_IsDirty = false;
    m_Binding->Update();
}

void WorldUIBindPos::SetFollowPosition(Engine::Vector3 value)
{
    m_FollowPosition = value;
    Rebind();
}

void WorldUIBindPos::OnWorldUIBinding()
{
    if (!m_Binding)
        m_Binding = std::make_unique<WorldUIBinding>();
    m_Binding->Set(m_TargetUI.Get(), m_FollowPosition, m_UIOffset, m_WorldOffset);
}

void WorldUIBindTransform::SetFollowTransform(Engine::Transform* value)
{
    m_FollowObject = value;
    Rebind();
}

void WorldUIBindTransform::OnWorldUIBinding()
{
    if (!m_Binding)
        m_Binding = std::make_unique<WorldUIBinding>();
    m_Binding->Set(m_TargetUI.Get(), m_FollowObject.Get(), m_UIOffset, m_WorldOffset);
}

bool WorldUIBindTransform::IsNeedUpdate()
{
    const Engine::Transform* object = m_FollowObject.Get();
    return object && IsWorldPositionInView(object->position());
}

} // namespace Lumo
