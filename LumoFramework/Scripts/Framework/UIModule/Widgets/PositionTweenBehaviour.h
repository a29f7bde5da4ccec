#pragma once
// Moves its object from a start position (remembered when created, local or world) to an end position.
#include "Engine/Math/Vector3.h"
#include "Engine/Tween/Ease.h"
#include "Engine/Tween/Tween.h"
#include "LumoFramework/Scripts/Framework/UIModule/Widgets/TweenBehaviour.h"

namespace Lumo
{

class PositionTweenBehaviour : public TweenBehaviour
{
    ENGINE_COMPONENT_DERIVED(PositionTweenBehaviour, TweenBehaviour, m_DelayTime, m_IsLocalPosition, m_StartPos,
                             m_EndPosition, m_Duration)

public:
    void Awake() override;
    void StartAnim(float delayTime = 0.0f) override;
    void StopAnim() override { m_Tweener.Kill(); }

    Engine::Vector3 startPos() const { return m_StartPos; }
    void SetStartPos(Engine::Vector3 value) { m_StartPos = value; }
    Engine::Vector3 endPos() const { return m_EndPosition; }
    void SetEndPos(Engine::Vector3 value) { m_EndPosition = value; }

    float m_DelayTime = 0.0f;
    bool m_IsLocalPosition = true;
    Engine::Vector3 m_StartPos;
    Engine::Vector3 m_EndPosition;
    float m_Duration = 0.5f;
    // Not a template field: the engine's reflection has no names for the easing set.
    Engine::Ease m_EaseMode = Engine::Ease::Unset;

private:
    Engine::Tween m_Tweener;
    bool m_HasInit = false;
};

} // namespace Lumo
