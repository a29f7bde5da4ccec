/*
 * Keys enter a curve through AddKey, whose binary search keeps m_Keys sorted with distinct times.
 * Evaluate depends on that order for its own search and for a segment length that is never zero.
 */
#include "Engine/Math/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace Engine
{

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys)
{
    for (const Keyframe& key : keys)
    {
        AddKey(key);
    }
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1)
{
    // Equal times would divide by zero in the slope, so the curve becomes the constant v0.
    if (t0 == t1)
    {
        return AnimationCurve({{t0, v0, 0, 0}});
    }
    const float slope = (v1 - v0) / (t1 - t0);
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1)
{
    // Without this check the second key would replace the first and leave v1.
    if (t0 == t1)
    {
        return AnimationCurve({{t0, v0, 0, 0}});
    }
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

int AnimationCurve::AddKey(Keyframe key)
{
    const auto at = std::lower_bound(m_Keys.begin(), m_Keys.end(), key.time,
                                     [](const Keyframe& k, float time) { return k.time < time; });
    if (at != m_Keys.end() && at->time == key.time)
    {
        *at = key;
        return static_cast<int>(at - m_Keys.begin());
    }
    const auto index = at - m_Keys.begin();
    m_Keys.insert(at, key);
    return static_cast<int>(index);
}

float AnimationCurve::Evaluate(float time) const
{
    if (m_Keys.empty())
    {
        return 0;
    }
    if (time <= m_Keys.front().time)
    {
        return m_Keys.front().value;
    }
    if (time >= m_Keys.back().time)
    {
        return m_Keys.back().value;
    }
    // The clamps above leave time strictly between two keys, so right and its predecessor both
    // exist. A time exactly on a key picks the segment starting there.
    const auto right =
        std::upper_bound(m_Keys.begin(), m_Keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& k1 = *right;
    const Keyframe& k0 = *(right - 1);
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent))
    {
        return k0.value;
    }
    const float dt = k1.time - k0.time;
    const float s = (time - k0.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    // Tangents are value per unit of time, so dt scales them to the segment. EaseInOut(0, 0, 2,
    // 10) at 0.5 has s = 0.25 and h01 = 0.15625, giving 1.5625.
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

} // namespace Engine
