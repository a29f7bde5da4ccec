/*
 * Polls the target's rectangle in each Update, so the size follows without any notice from the
 * target, and a size set here by other code lasts only until the next Update.
 */
#pragma once
// Keeps its own size at a target rectangle's size plus an offset, once per frame.
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Core/RectTransform.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Reflection/Reflect.h"

namespace Lumo
{

class SizeAdjuster : public Engine::MonoBehaviour
{
    ENGINE_COMPONENT(SizeAdjuster, m_Target, m_Offset)

public:
    void Awake() override { m_SelfTransform = dynamic_cast<Engine::RectTransform*>(transform()); }
    void Update() override
    {
        Engine::RectTransform* target = m_Target.Get();
        Engine::RectTransform* self = m_SelfTransform.Get();
        if (!target || !self)
            return;
        const Engine::Rect r = target->rect();
        // A 200 x 50 target with offset (20, 10) gives 220 x 60.
        self->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal, r.width + m_Offset.x);
        self->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Vertical, r.height + m_Offset.y);
    }

    // Should be another rectangle: if it were this one, a non-zero offset would be added again
    // each frame.
    Engine::Ref<Engine::RectTransform> m_Target;
    Engine::Vector2 m_Offset;

private:
    Engine::Ref<Engine::RectTransform> m_SelfTransform;
};

} // namespace Lumo
