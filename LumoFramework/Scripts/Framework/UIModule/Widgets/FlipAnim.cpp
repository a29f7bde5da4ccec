/*
 * Flips by scaling x only, and does nothing unless both pages are set.
 */
#include "LumoFramework/Scripts/Framework/UIModule/Widgets/FlipAnim.h"

#include "Engine/Tween/TweenShortcuts.h"

#include <utility>

namespace Lumo
{

void FlipAnim::FlipPage(Engine::Ease ease, float duration)
{
    Engine::Transform* front = m_FrontPage.Get();
    Engine::Transform* back = m_BackPage.Get();
    if (!front || !back)
        return;
    front->SetLocalScale({1, 1, 1});
    back->SetLocalScale({0, 1, 1});
    Engine::DoScaleX(front, 0.0f, duration).SetEase(ease);
    // Waits until the front has folded, so 0.3 makes a flip of 0.6 s. The swap below comes at
    // once, while the tweens keep their own pages.
    Engine::DoScaleX(back, 1.0f, duration).SetEase(ease).SetDelay(duration);
    std::swap(m_FrontPage, m_BackPage);
}

} // namespace Lumo
