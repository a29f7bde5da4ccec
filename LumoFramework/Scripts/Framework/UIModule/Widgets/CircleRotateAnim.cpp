/*
 * A press picks the swing's amplitude and decay, then starts a coroutine that turns the target a
 * little each frame and invokes OnFinish once the amplitude is used up. A new press replaces the
 * running swing, whose OnFinish is then not invoked.
 */
#include "LumoFramework/Scripts/Framework/UIModule/Widgets/CircleRotateAnim.h"

#include "Engine/Core/Time.h"
#include "Engine/Math/Quaternion.h"
#include "LumoFramework/Scripts/Tools/RandomHelper.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Lumo
{

void CircleRotateAnim::OnEnable()
{
    if (Engine::Transform* target = m_Target.Get())
        target->SetLocalRotation(Engine::Quaternion::identity());
}

void CircleRotateAnim::OnPointerDown(Engine::PointerEventData& /*eventData*/)
{
    StartAction();
}

void CircleRotateAnim::StartAction()
{
    if (m_RandomDecalFactor)
    {
        // The lower bounds of 2 and 5 make a random swing start with a visible amplitude and
        // surely die away.
        m_CurrentDecalFactor = std::max(2.0f, m_DecalFactor + static_cast<float>(RandomHelper::Range(-5, 5)));
        m_CurrentMaxOffsetAngle = std::max(5.0f, m_MaxOffsetAngle + static_cast<float>(RandomHelper::Range(-10, 10)));
    }
    else
    {
        m_CurrentDecalFactor = m_DecalFactor;
        m_CurrentMaxOffsetAngle = m_MaxOffsetAngle;
    }
    // Two swings at once would both turn the target. m_PreRotateAngle is kept, because the target
    // still carries that offset and the new swing's first step, at sine 0, turns it back.
    StopAllCoroutines();
    m_CurrentAngle = 0.0f;
    m_AnimDuration = 0.0f;
    StartCoroutine(Swing());
}

Engine::Routine CircleRotateAnim::Swing()
{
    for (;;)
    {
        // With 45 degrees and a decay of 10 per second, the swing lasts 4.5 s.
        const float amplitude = m_CurrentMaxOffsetAngle - m_AnimDuration * m_CurrentDecalFactor;
        if (amplitude <= 0.0f)
        {
            OnFinish.Invoke();
            co_return;
        }
        const float offset = amplitude * std::sin(m_CurrentAngle * std::numbers::pi_v<float> / 180.0f);
        const float dt = Engine::Time::deltaTime();
        m_CurrentAngle += m_RotateSpeed * dt;
        m_AnimDuration += dt;
        // Only the change since the last step is applied, so the swing adds to the rotation the
        // target already has.
        if (Engine::Transform* target = m_Target.Get())
            target->SetLocalRotation(target->localRotation() *
                                     Engine::Quaternion::AngleAxis(offset - m_PreRotateAngle, {0, 0, 1}));
        m_PreRotateAngle = offset;
        co_yield nullptr;
    }
}

} // namespace Lumo
