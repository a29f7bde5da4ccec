// A shake of a Vector3 value (position, rotation or scale) around the value it had when the shake started.
//
// The duration is split into max(2, vibrato x duration) equal steps; each step moves to an offset on alternating
// sides along the strength vector, and the last step returns exactly to the start value. `randomness` (degrees,
// 0..180) jitters every axis of every offset by up to randomness/180 of its strength, drawn from the engine's
// generator at start; 0 gives a pure back-and-forth. With fade-out the offsets shrink linearly to 0. The tween's
// ease shapes each step (default OutQuad).
#pragma once

#include "Engine/Math/Vector3.h"
#include "Engine/Tween/TweenCore.h"

#include <functional>
#include <vector>

namespace Engine
{

class ShakeTweener final : public TweenCore
{
public:
    ShakeTweener(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float duration, Vector3 strength,
                 int vibrato, float randomness, bool fadeOut);

    float Duration() const override { return m_Duration; }

protected:
    bool Startup() override;
    void Apply(int loopIndex, float position) override;
    void OnKilled() override;

private:
    std::function<Vector3()> m_Getter;
    std::function<void(Vector3)> m_Setter;
    float m_Duration;
    Vector3 m_Strength;
    int m_Steps;
    float m_Randomness;
    bool m_FadeOut;
    Vector3 m_Start;
    std::vector<Vector3> m_Offsets;
};

} // namespace Engine
