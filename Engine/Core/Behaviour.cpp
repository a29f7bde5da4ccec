/*
 * Stores the enabled flag and calls the change hook only on a real change, after the new value is
 * stored.
 */
#include "Engine/Core/Behaviour.h"

#include "Engine/Core/GameObject.h"

namespace Engine
{

void Behaviour::SetEnabled(bool value)
{
    if (m_Enabled == value)
        return;
    m_Enabled = value;
    HandleEnabledChanged();
}

bool Behaviour::isActiveAndEnabled() const
{
    return m_Enabled && gameObject() && gameObject()->activeInHierarchy();
}

} // namespace Engine
