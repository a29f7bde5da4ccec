#pragma once
// Keeps a UI element over a world point or object: the followed point plus the world offset goes through the
// scene's main camera to a viewport point, and through the UI camera back to the world, where the UI element is
// placed (local z 0) with the UI offset added to its local position. Its owner runs Update.
//
// Decisions:
// - The UI offset is added only when the element is placed anew (the point moved, or the binding was set or
//   marked dirty); adding it on every update would walk the element away from a point that stands still.
// - A missing camera or UI element ends the update with an error line.
// Main thread only.
#include "Engine/Core/Ref.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Vector3.h"

#include <optional>

namespace Lumo
{

class WorldUIBinding
{
public:
    enum class BindMode
    {
        None = 0,
        Position = 1,
        Transform = 2,
    };

    void Set(Engine::Transform* ui, Engine::Transform* worldObj, Engine::Vector3 uiOffset, Engine::Vector3 worldOffset);
    void Set(Engine::Transform* ui, Engine::Vector3 position, Engine::Vector3 uiOffset, Engine::Vector3 worldOffset);
    void SetDirty() { m_IsDirty = true; }
    void Update();

    BindMode bindMode() const { return m_BindMode; }

private:
    Engine::Ref<Engine::Transform> m_TargetUI;
    Engine::Ref<Engine::Transform> m_TargetObject;
    Engine::Vector3 m_TargetPosition;
    Engine::Vector3 m_WorldOffset;
    Engine::Vector3 m_UIOffset;
    std::optional<Engine::Vector3> m_OldPos;
    bool m_IsDirty = false;
    BindMode m_BindMode = BindMode::None;
};

} // namespace Lumo
