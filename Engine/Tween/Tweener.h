// A tween of one value reached through a getter and a setter: float, int, Vector2/3/4, Color, or any type with
// a static LerpUnclamped(a, b, t). Ints round to nearest with ties to even at every step (so a count-up shows
// each whole number). The getter runs once, when the tween starts; the setter at every step.
#pragma once

#include "Engine/Tween/TweenCore.h"

#include <cmath>
#include <functional>
#include <utility>

namespace Engine
{

namespace TweenValue
{
inline float Lerp(float a, float b, float t)
{
    return a + (b - a) * t;
}
inline int Lerp(int a, int b, float t)
{
    return static_cast<int>(std::nearbyint(static_cast<double>(a) + (static_cast<double>(b) - a) * t));
}
template <class T>
T Lerp(const T& a, const T& b, float t)
{
    return T::LerpUnclamped(a, b, t);
}
} // namespace TweenValue

template <class T>
class Tweener final : public TweenCore
{
public:
    Tweener(std::function<T()> getter, std::function<void(T)> setter, T endValue, float duration)
        : m_Getter(std::move(getter)), m_Setter(std::move(setter)), m_End(std::move(endValue)), m_Duration(duration)
    {
    }

    float Duration() const override { return m_Duration; }
    const T& startValue() const { return m_Start; }
    const T& endValue() const { return m_End; }

protected:
    bool Startup() override
    {
        if (TargetDead())
        {
            return false;
        }
        m_Start = m_Getter();
        return true;
    }

    void Apply(int loopIndex, float position) override
    {
        if (!TargetDead())
        {
            m_Setter(TweenValue::Lerp(m_Start, m_End, Progress(loopIndex, position)));
        }
    }

    void OnKilled() override
    {
        // The accessors may capture whatever the caller chose; let it go with the tween.
        m_Getter = nullptr;
        m_Setter = nullptr;
    }

private:
    std::function<T()> m_Getter;
    std::function<void(T)> m_Setter;
    T m_Start{};
    T m_End;
    float m_Duration;
};

} // namespace Engine
