/*
 * Fades star images in three ways: endless sequences started by Awake, a single blink, or a
 * coroutine that blinks in rounds. The last two share Blink, which replaces the star's earlier
 * tweens.
 */
#include "LumoFramework/Scripts/Framework/UIModule/Widgets/StarAnim.h"

#include "Engine/Tween/Tweens.h"
#include "Engine/UI/UITweenShortcuts.h"
#include "LumoFramework/Scripts/Tools/RandomHelper.h"

namespace Lumo
{

namespace
{

// A star's blink: `delay`, then up to 1 and back to 0.
Engine::Sequence Blink(Engine::Image* star, float delay, float upTime, float downTime)
{
    Engine::Tweens::Kill(star);
    return Engine::Tweens::NewSequence()
        .AppendInterval(delay)
        .Append(Engine::DoFade(star, 1.0f, upTime))
        .Append(Engine::DoFade(star, 0.0f, downTime));
}

} // namespace

void StarAnim::Awake()
{
    if (m_Stars.empty())
        for (Engine::Image* image : GetComponentsInChildren<Engine::Image>())
            m_Stars.emplace_back(image);
    if (!m_IsAutoPlay)
        return;
    // The random times are drawn once per star, so each keeps its own fade cycle of 1.5 to 4 s and
    // the stars drift apart.
    for (const Engine::Ref<Engine::Image>& ref : m_Stars)
        if (Engine::Image* star = ref.Get())
            Engine::Tweens::NewSequence()
                .Append(Engine::DoFade(star, 0.0f, RandomHelper::Range(1.0f, 2.0f)))
                .Append(Engine::DoFade(star, 1.0f, RandomHelper::Range(0.5f, 2.0f)))
                .SetDelay(RandomHelper::Range(1.0f, 4.0f))
                .SetLoops(-1, Engine::LoopType::Restart);
}

void StarAnim::ShowOnce()
{
    // The slowest star is done after 1 + 0.5 + 1 = 2.5 s.
    for (const Engine::Ref<Engine::Image>& ref : m_Stars)
        if (Engine::Image* star = ref.Get())
            Blink(star, 1.0f, RandomHelper::Range(0.2f, 0.5f), RandomHelper::Range(0.5f, 1.0f));
}

void StarAnim::ShowLoop()
{
    StartCoroutine(LoopRoutine());
}

Engine::Routine StarAnim::LoopRoutine()
{
    for (;;)
    {
        // New times are drawn in each round. The longest blink takes 0.8 + 0.3 + 0.6 = 1.7 s,
        // which fits into the 1.8 s wait, so the next round does not cut it off.
        for (const Engine::Ref<Engine::Image>& ref : m_Stars)
            if (Engine::Image* star = ref.Get())
                Blink(star, 0.8f, RandomHelper::Range(0.2f, 0.3f), RandomHelper::Range(0.5f, 0.6f));
        co_yield Engine::WaitForSeconds{1.8f};
    }
}

} // namespace Lumo
