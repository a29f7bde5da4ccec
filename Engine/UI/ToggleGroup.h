#pragma once
// At most one toggle of the group is on; with allowSwitchOff false, one always stays on once any was.
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Reflection/Reflect.h"

#include <vector>

namespace Engine
{

class Toggle;

class ToggleGroup final : public MonoBehaviour
{
    ENGINE_COMPONENT(ToggleGroup, m_AllowSwitchOff)

public:
    bool allowSwitchOff() const { return m_AllowSwitchOff; }
    void SetAllowSwitchOff(bool value) { m_AllowSwitchOff = value; }

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool sendCallback = true);

    // Called by toggles.
    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);

private:
    std::vector<Toggle*> Toggles() const;

    bool m_AllowSwitchOff = false;
    std::vector<Ref<Toggle>> m_Toggles;
};

} // namespace Engine
