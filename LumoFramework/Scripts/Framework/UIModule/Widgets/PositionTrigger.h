#pragma once
// Fires a callback each time a watched position reaches a trigger coordinate on one axis; the callback returns
// how far the trigger moves on. Driven by its owner once per frame.
//
// Decisions:
// - A step of 0 or less would never move the trigger past the position: the loop stops there with an error line,
//   and the trigger is checked again in the next update.
#include "Engine/Math/Vector3.h"

#include <functional>

namespace Lumo
{

enum class DirMode
{
    X = 0,
    Y = 1,
    Z = 2,
};

class PositionTrigger
{
public:
    void Init(Engine::Vector3 initTriggerPos, std::function<Engine::Vector3()> positionGetter,
              std::function<float()> callBack, DirMode dirMode);
    void Update();

    Engine::Vector3 triggerPos() const { return m_TriggerPos; }

private:
    static float& Axis(Engine::Vector3& v, DirMode mode);

    Engine::Vector3 m_TriggerPos;
    std::function<Engine::Vector3()> m_PositionGetter;
    std::function<float()> m_CallBack;
    DirMode m_DirMode = DirMode::X;
};

} // namespace Lumo
