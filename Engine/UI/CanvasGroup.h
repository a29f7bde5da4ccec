#pragma once
// Settings for a subtree: alpha multiplies down the hierarchy into every graphic below; interactable false makes
// every control below non-interactable; blocksRaycasts false makes every graphic below invisible to pointer hits.
// A group with ignoreParentGroups starts afresh: groups above it no longer count. A disabled group counts as absent.
#include "Engine/Core/Behaviour.h"
#include "Engine/Math/Mathf.h"
#include "Engine/Reflection/Reflect.h"

namespace Engine
{

class CanvasGroup final : public Behaviour
{
    ENGINE_COMPONENT(CanvasGroup, m_Alpha, m_Interactable, m_BlocksRaycasts, m_IgnoreParentGroups)

public:
    float alpha() const { return m_Alpha; }
    void SetAlpha(float value) { m_Alpha = Mathf::Clamp01(value); }
    bool interactable() const { return m_Interactable; }
    void SetInteractable(bool value) { m_Interactable = value; }
    bool blocksRaycasts() const { return m_BlocksRaycasts; }
    void SetBlocksRaycasts(bool value) { m_BlocksRaycasts = value; }
    bool ignoreParentGroups() const { return m_IgnoreParentGroups; }
    void SetIgnoreParentGroups(bool value) { m_IgnoreParentGroups = value; }

    // Whether the groups on `go` and above it (up to one that ignores its parents) allow interaction.
    static bool GroupsAllowInteraction(const GameObject* go);

private:
    float m_Alpha = 1.0f;
    bool m_Interactable = true;
    bool m_BlocksRaycasts = true;
    bool m_IgnoreParentGroups = false;
};

} // namespace Engine
