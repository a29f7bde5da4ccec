/*
 * Tracks registered toggles and switches them through their own setters, so each change runs
 * Toggle::Set, which in turn asks the group whether any toggle is on.
 */
#include "Engine/UI/ToggleGroup.h"

#include "Engine/UI/Toggle.h"

#include <algorithm>

namespace Engine
{

// Returns a copy, so callbacks that register or unregister toggles do not disturb a caller's loop.
std::vector<Toggle*> ToggleGroup::Toggles() const
{
    std::vector<Toggle*> out;
    for (const Ref<Toggle>& ref : m_Toggles)
        if (Toggle* toggle = ref.Get())
            out.push_back(toggle);
    return out;
}

bool ToggleGroup::AnyTogglesOn() const
{
    return !ActiveToggles().empty();
}

// Here active means switched on.
std::vector<Toggle*> ToggleGroup::ActiveToggles() const
{
    std::vector<Toggle*> out = Toggles();
    std::erase_if(out, [](const Toggle* t) { return !t->isOn(); });
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback)
{
    bool oldAllow = m_AllowSwitchOff;
    // Without this, the last toggle to go off would find none on and switch itself back.
    m_AllowSwitchOff = true;
    for (Toggle* toggle : Toggles())
        sendCallback ? toggle->SetIsOn(false) : toggle->SetIsOnWithoutNotify(false);
    m_AllowSwitchOff = oldAllow;
}

void ToggleGroup::RegisterToggle(Toggle* toggle)
{
    if (std::find(m_Toggles.begin(), m_Toggles.end(), Ref<Toggle>(toggle)) == m_Toggles.end())
        m_Toggles.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle)
{
    std::erase_if(m_Toggles, [toggle](const Ref<Toggle>& ref) { return ref == toggle || !ref; });
}

// The caller must already be on, otherwise the last of the others would refuse to go off.
void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback)
{
    for (Toggle* other : Toggles())
        if (other != toggle)
            sendCallback ? other->SetIsOn(false) : other->SetIsOnWithoutNotify(false);
}

} // namespace Engine
