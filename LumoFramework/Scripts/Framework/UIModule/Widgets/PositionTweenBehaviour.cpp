/*
 * Each StartAnim puts the object back at the start position and tweens it from there, in the space
 * chosen by m_IsLocalPosition.
 */
#include "LumoFramework/Scripts/Framework/UIModule/Widgets/PositionTweenBehaviour.h"

#include "Engine/Tween/TweenShortcuts.h"

namespace Lumo
{

void PositionTweenBehaviour::Awake()
{
    if (m_HasInit)
        return;
    // Read in the same space that StartAnim writes, so m_IsLocalPosition must not change in
    // between.
    m_StartPos = m_IsLocalPosition ? transform()->localPosition() : transform()->position();
    m_HasInit = true;
}

void PositionTweenBehaviour::StartAnim(float delayTime)
{
    // An older tween would keep moving the object too.
    m_Tweener.Kill();
    if (m_IsLocalPosition)
    {
        transform()->SetLocalPosition(m_StartPos);
        m_Tweener = Engine::DoLocalMove(transform(), m_EndPosition, m_Duration);
    }
    else
    {
        transform()->SetPosition(m_StartPos);
        m_Tweener = Engine::DoMove(transform(), m_EndPosition, m_Duration);
    }
    m_Tweener.SetEase(m_EaseMode).SetDelay(delayTime);
}

} // namespace Lumo
