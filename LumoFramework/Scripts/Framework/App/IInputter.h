#pragma once
// Something that watches keys and reports their presses; its owner runs OnLateFrame late in each frame.
#include "Engine/Core/Input.h"
#include "LumoFramework/Scripts/Framework/TimerModule/Run.h"

namespace Lumo
{

class IInputter
{
public:
    virtual ~IInputter() = default;
    virtual bool isEnabled() const = 0;
    virtual void SetEnabled(bool value) = 0;
    virtual void RegisterKeyCodeMonitor(Engine::KeyCode code, Run<> begin, Run<> end, Run<> press) = 0;
    virtual void Release() = 0;
    virtual void OnLateFrame() = 0;
};

} // namespace Lumo
