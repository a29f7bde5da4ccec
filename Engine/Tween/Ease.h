// The standard easing set: each maps a normalised time t in [0, 1] to a progress value (0 at t = 0, 1 at t = 1;
// Back and Elastic overshoot in between).
//
// Closed forms are the classic ones of the common tweening libraries: Back overshoots by 1.70158 (1.70158 x 1.525
// for InOut), Elastic uses amplitude 1 and period 0.3 (0.45 for InOut), Bounce is the four-parabola bounce.
// `Unset` stands for "the library default", which tweens resolve to OutQuad (sequences to Linear).
#pragma once

namespace Engine
{

enum class Ease
{
    Unset,
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

namespace Easing
{
constexpr float kBackOvershoot = 1.70158f;
constexpr float kElasticPeriod = 0.3f;

// Progress of `ease` at normalised time `t`; `Unset` evaluates as OutQuad.
float Evaluate(Ease ease, float t);
} // namespace Easing

} // namespace Engine
