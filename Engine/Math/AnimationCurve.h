// A curve of keyframes with tangents, evaluated by cubic Hermite interpolation between neighbouring keys.
//
// Times outside the keys clamp to the first or last value (the only wrap mode the game uses). An infinite
// tangent on either side of a segment makes it a step that holds the left key's value, as authoring tools
// write for constant segments. Keys are kept sorted by time; adding a key at an existing time replaces it.
#pragma once

#include <vector>

namespace Engine
{

struct Keyframe
{
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

class AnimationCurve
{
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // A smooth S from (t0, v0) to (t1, v1) with flat tangents at both ends.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    float Evaluate(float time) const;
    // Index of the added key.
    int AddKey(Keyframe key);
    const std::vector<Keyframe>& keys() const { return m_Keys; }
    int length() const { return static_cast<int>(m_Keys.size()); }
    // Time of the last key (0 for an empty curve).
    float duration() const { return m_Keys.empty() ? 0.0f : m_Keys.back().time; }

    bool operator==(const AnimationCurve&) const = default;

private:
    std::vector<Keyframe> m_Keys;
};

} // namespace Engine
