/*
 * Corrects the scroll view after it has moved instead of blocking the move, by comparing its
 * position with a clamped copy in each Update.
 */
#pragma once
// Pulls a scroll view's normalised position back into [0, 1] on both axes once per frame.
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Mathf.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/ScrollRect.h"

namespace Lumo
{

class ScrollRectProtect : public Engine::MonoBehaviour
{
    ENGINE_COMPONENT(ScrollRectProtect, m_Rect)

public:
    void Awake() override
    {
        // A scroll view that is already assigned wins over the one on this object.
        if (!m_Rect)
            m_Rect = GetComponent<Engine::ScrollRect>();
    }
    void Update() override
    {
        Engine::ScrollRect* rect = m_Rect.Get();
        if (!rect)
            return;
        const Engine::Vector2 p = rect->normalizedPosition();
        const Engine::Vector2 clamped{Engine::Mathf::Clamp01(p.x), Engine::Mathf::Clamp01(p.y)};
        // Position (1.2, 0.4) is set to (1, 0.4); one already in range is not written.
        if (clamped.x != p.x || clamped.y != p.y)
            rect->SetNormalizedPosition(clamped);
    }

    Engine::Ref<Engine::ScrollRect> m_Rect;
};

} // namespace Lumo
