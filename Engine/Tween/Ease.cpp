/*
 * Maps progress t, from 0 to 1, onto an eased value with one formula per curve. Evaluate selects
 * the formula and sends the power, bounce and elastic families through shared helpers. Out curves
 * mirror their In curve as 1 - f(1 - t), and InOut curves join two half-size pieces at t = 0.5.
 * Nothing clamps t in general, and the back and elastic curves can leave the 0 to 1 range on the
 * way.
 */
#include "Engine/Tween/Ease.h"

#include <cmath>
#include <numbers>

namespace Engine::Easing
{
namespace
{
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kTwoPi = 2 * kPi;

float Power(float t, int n)
{
    float r = 1;
    for (int i = 0; i < n; ++i)
    {
        r *= t;
    }
    return r;
}

float InPow(float t, int n)
{
    return Power(t, n);
}

float OutPow(float t, int n)
{
    // For t = 0.25 and n = 2 this is 1 - 0.75 * 0.75 = 0.4375.
    return 1 - Power(1 - t, n);
}

float InOutPow(float t, int n)
{
    // With n = 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875; both halves meet at 0.5.
    return t < 0.5f ? Power(2 * t, n) / 2 : 1 - Power(2 - 2 * t, n) / 2;
}

float OutBounce(float t)
{
    // n equals d squared, so the first parabola reaches exactly 1 at t = 1 / d, where the next arc
    // takes over.
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d)
    {
        return n * t * t;
    }
    if (t < 2 / d)
    {
        // Centers the arc between 1 / d and 2 / d. At either edge t is 0.5 / d from the center, so
        // n * t * t is 0.25 and the sum is 1; the later arcs follow the same scheme with smaller
        // dips.
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d)
    {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Amplitude 1 makes the phase shift a quarter period.
float InElastic(float t, float period)
{
    // The ends are returned exactly, because at t = 0 the formula may leave a remainder of up to
    // 2^-10.
    if (t <= 0 || t >= 1)
    {
        return t <= 0 ? 0.0f : 1.0f;
    }
    const float s = period / 4;
    return -std::pow(2.0f, 10 * (t - 1)) * std::sin((t - 1 - s) * kTwoPi / period);
}

float OutElastic(float t, float period)
{
    if (t <= 0 || t >= 1)
    {
        return t <= 0 ? 0.0f : 1.0f;
    }
    const float s = period / 4;
    // At t = 0 the sine is -1, so the curve starts at 0; the wave then shrinks around 1.
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * kTwoPi / period) + 1;
}

float InOutElastic(float t)
{
    constexpr float period = kElasticPeriod * 1.5f;
    if (t <= 0 || t >= 1)
    {
        return t <= 0 ? 0.0f : 1.0f;
    }
    const float s = period / 4;
    // u runs from -1 to 1. At u = 0 the wave is -1 and both branches give 0.5, so the halves join
    // without a jump.
    const float u = 2 * t - 1;
    const float wave = std::sin((u - s) * kTwoPi / period);
    return u < 0 ? -0.5f * std::pow(2.0f, 10 * u) * wave : 0.5f * std::pow(2.0f, -10 * u) * wave + 1;
}
} // namespace

float Evaluate(Ease ease, float t)
{
    constexpr float s = kBackOvershoot;
    constexpr float s2 = kBackOvershoot * 1.525f;
    switch (ease)
    {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
        return std::sin(t * kPi / 2);
    case Ease::InOutSine:
        return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad:
        return InPow(t, 2);
    // An unset ease behaves as OutQuad.
    case Ease::Unset:
    case Ease::OutQuad:
        return OutPow(t, 2);
    case Ease::InOutQuad:
        return InOutPow(t, 2);
    case Ease::InCubic:
        return InPow(t, 3);
    case Ease::OutCubic:
        return OutPow(t, 3);
    case Ease::InOutCubic:
        return InOutPow(t, 3);
    case Ease::InQuart:
        return InPow(t, 4);
    case Ease::OutQuart:
        return OutPow(t, 4);
    case Ease::InOutQuart:
        return InOutPow(t, 4);
    case Ease::InQuint:
        return InPow(t, 5);
    case Ease::OutQuint:
        return OutPow(t, 5);
    case Ease::InOutQuint:
        return InOutPow(t, 5);
    case Ease::InExpo:
        // The power alone would give 2^-10 at t = 0 instead of 0.
        return t <= 0 ? 0.0f : std::pow(2.0f, 10 * (t - 1));
    case Ease::OutExpo:
        return t >= 1 ? 1.0f : 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
        if (t <= 0 || t >= 1)
        {
            return t <= 0 ? 0.0f : 1.0f;
        }
        return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    case Ease::InCirc:
        // Needs t no greater than 1; beyond that the root's argument is negative and the result is
        // NaN.
        return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc:
        return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
        return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - (2 * t - 2) * (2 * t - 2)) + 1) / 2;
    case Ease::InBack:
        // With a positive overshoot s this is below zero while t is under s / (s + 1), which makes
        // the pull back before the start.
        return t * t * ((s + 1) * t - s);
    case Ease::OutBack:
        return (t - 1) * (t - 1) * ((s + 1) * (t - 1) + s) + 1;
    case Ease::InOutBack:
        if (t < 0.5f)
        {
            return (2 * t) * (2 * t) * ((s2 + 1) * 2 * t - s2) / 2;
        }
        return ((2 * t - 2) * (2 * t - 2) * ((s2 + 1) * (2 * t - 2) + s2) + 2) / 2;
    case Ease::InElastic:
        return InElastic(t, kElasticPeriod);
    case Ease::OutElastic:
        return OutElastic(t, kElasticPeriod);
    case Ease::InOutElastic:
        return InOutElastic(t);
    case Ease::InBounce:
        return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        // At t = 0.25 the first half takes OutBounce(0.5) = 0.765625 and returns about 0.117.
        return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached only for values outside the enumerators, which are treated as linear.
    return t;
}

} // namespace Engine::Easing
