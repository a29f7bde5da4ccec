/*
 * Precomputes a list of offsets when the shake starts, then moves the value from one offset to the
 * next. Startup reads the base value and fills m_Offsets with one entry per step, the last being
 * zero. Apply finds the current step from the time and eases between its two neighbouring offsets.
 */
#include "Engine/Tween/ShakeTweener.h"

#include "Engine/Core/Random.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Engine
{

// Vibrato 10 over 0.5 s gives 5 steps, and a randomness of 90 is stored as the factor 0.5.
ShakeTweener::ShakeTweener(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float duration,
                           Vector3 strength, int vibrato, float randomness, bool fadeOut)
    : m_Getter(std::move(getter)), m_Setter(std::move(setter)), m_Duration(duration), m_Strength(strength),
      m_Steps(std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration))),
      m_Randomness(std::clamp(randomness, 0.0f, 180.0f) / 180.0f), m_FadeOut(fadeOut)
{
}

bool ShakeTweener::Startup()
{
    if (TargetDead())
    {
        return false;
    }
    m_Start = m_Getter();
    m_Offsets.clear();
    for (int i = 0; i < m_Steps - 1; ++i)
    {
        const float side = i % 2 == 0 ? 1.0f : -1.0f;
        // With 5 steps, the four offsets before the final zero are scaled by 1, 0.75, 0.5 and
        // 0.25.
        const float fade = m_FadeOut ? static_cast<float>(m_Steps - 1 - i) / static_cast<float>(m_Steps - 1) : 1.0f;
        Vector3 direction(side, side, side);
        if (m_Randomness > 0)
        {
            direction += Vector3(Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f)) *
                         m_Randomness;
        }
        m_Offsets.push_back(Vector3::Scale(direction, m_Strength) * fade);
    }
    m_Offsets.push_back(Vector3::zero());
    return true;
}

void ShakeTweener::Apply(int loopIndex, float position)
{
    if (TargetDead() || m_Offsets.empty())
    {
        return;
    }
    const float step = m_Duration / static_cast<float>(m_Steps);
    const float along = IsBackwardPass(loopIndex) ? m_Duration - position : position;
    // With 5 steps over 0.5 s, 0.25 s lies halfway through index 2, between offsets 1 and 2. The
    // cap holds the exact end on the last step, and a zero duration goes straight there.
    const int index = step > 0 ? std::min(m_Steps - 1, static_cast<int>(along / step)) : m_Steps - 1;
    const float local = step > 0 ? std::clamp((along - static_cast<float>(index) * step) / step, 0.0f, 1.0f) : 1.0f;
    const Vector3 from = index == 0 ? Vector3::zero() : m_Offsets[static_cast<size_t>(index - 1)];
    const Vector3 to = m_Offsets[static_cast<size_t>(index)];
    const float eased = Easing::Evaluate(ease == Ease::Unset ? Ease::OutQuad : ease, local);
    m_Setter(m_Start + Vector3::LerpUnclamped(from, to, eased));
}

void ShakeTweener::OnKilled()
{
    // Releases whatever the accessors captured, even while a handle still holds this tween.
    m_Getter = nullptr;
    m_Setter = nullptr;
}

} // namespace Engine
