#pragma once
// Bubble, pop and breathing tweens of a transform's local scale, and a registry that keeps at most one running tween
// per object and name. Every tween has the transform as its target, so it dies with it.
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Tween/Sequence.h"
#include "Engine/Tween/Tween.h"

#include <string>
#include <unordered_map>

namespace Lumo
{

class BubbleAnim
{
public:
    struct QelValue
    {
        float m_Value = 0.0f;

        float value() const { return m_Value; }
        void SetValue(float v) { m_Value = v; }
    };

    struct QelScaleWrap
    {
        Engine::Ref<Engine::Transform> m_Transfrom;
        Engine::Vector3 m_DefaultScale;
        QelValue m_T;
        QelValue m_R;
        float m_Schedule = 0.0f;
    };

    // To 1.2 x the scale over 0.6 x `duration`, back over 0.4 x `duration`.
    static Engine::Sequence PlayPopAction(Engine::Transform* transform, float duration);
    // A wobble (x grows as y shrinks) of `circle` half-turns that dies away over `duration`.
    static Engine::Sequence PlayBubbleAction(Engine::Transform* transform, float duration, float circle, int loop = -1);
    static Engine::Sequence PlayBubbleAction2(Engine::Transform* transform, float duration, float delay, int loop = -1);
    static Engine::Sequence PlayBreathEffect(Engine::Transform* transform, float duration, int loop = -1);
    // Stores `tween` under the object and name, first completing (`complate`) or killing a running one there.
    static void playTweenToTarget(Engine::GameObject* obj, const Engine::Tween& tween, const std::string& name,
                                  bool complate);

    static std::unordered_map<std::string, Engine::Tween>& allTweenMap();
};

} // namespace Lumo
