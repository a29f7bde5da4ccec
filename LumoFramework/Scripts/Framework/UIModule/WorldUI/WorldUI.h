#pragma once
// A UI element kept over something in the world (see WorldUIBinding). Late in each frame the binding places the
// element when the subclass says it needs it (its target is in view) or after a change. Setting the target or an
// offset re-binds.
//   auto* follow = label->AddComponent<WorldUIBindTransform>();
//   follow->SetTargetUI(label->transform());
//   follow->SetFollowTransform(enemy->transform());
// Main thread only.
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Reflection/Reflect.h"
#include "LumoFramework/Scripts/Framework/UIModule/WorldUI/WorldUIBinding.h"

#include <memory>

namespace Lumo
{

class WorldUI : public Engine::MonoBehaviour
{
    ENGINE_COMPONENT(WorldUI, m_TargetUI, m_WorldOffset, m_UIOffset)

public:
    Engine::Transform* targetUI() const { return m_TargetUI.Get(); }
    void SetTargetUI(Engine::Transform* value);
    Engine::Vector3 worldOffset() const { return m_WorldOffset; }
    void SetWorldOffset(Engine::Vector3 value);
    Engine::Vector3 uiOffset() const { return m_UIOffset; }
    void SetUIOffset(Engine::Vector3 value);
    float zPos() const { return m_ViewPos.z; }

    // Whether the main camera sees `pos` within 0.2 of its view on each side (the viewport point is kept).
    bool IsWorldPositionInView(Engine::Vector3 pos);
    void SetDirty();

protected:
    void Start() override;
    void LateUpdate() override;
    virtual void OnWorldUIBinding() {}
    virtual bool IsNeedUpdate() { return false; }
    void Rebind();

    Engine::Ref<Engine::Transform> m_TargetUI;
    Engine::Vector3 m_WorldOffset;
    Engine::Vector3 m_UIOffset;
    Engine::Vector3 m_ViewPos;
    bool m_IsDirty = false;
    std::unique_ptr<WorldUIBinding> m_Binding;
};

class WorldUIBindPos : public WorldUI
{
    ENGINE_COMPONENT_DERIVED(WorldUIBindPos, WorldUI, m_FollowPosition)

public:
    Engine::Vector3 followPosition() const { return m_FollowPosition; }
    void SetFollowPosition(Engine::Vector3 value);

protected:
    void OnWorldUIBinding() override;
    bool IsNeedUpdate() override { return IsWorldPositionInView(m_FollowPosition); }

private:
    Engine::Vector3 m_FollowPosition;
};

class WorldUIBindTransform : public WorldUI
{
    ENGINE_COMPONENT_DERIVED(WorldUIBindTransform, WorldUI, m_FollowObject)

public:
    Engine::Transform* followTransform() const { return m_FollowObject.Get(); }
    void SetFollowTransform(Engine::Transform* value);

protected:
    void OnWorldUIBinding() override;
    bool IsNeedUpdate() override;

private:
    Engine::Ref<Engine::Transform> m_FollowObject;
};

} // namespace Lumo
