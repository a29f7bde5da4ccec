/*
 * Undoes an owner's registrations; the list is emptied afterwards, so a second call removes
 * nothing.
 */
#include "LumoFramework/Scripts/Framework/EventModule/EventRegister.h"

namespace Lumo
{

void EventRegister::UnRegisterAll()
{
    if (m_EventSystem)
    {
        for (auto it = m_DataList.rbegin(); it != m_DataList.rend(); ++it)
            m_EventSystem->UnRegister(it->m_Key, it->m_Listener);
    }
    m_DataList.clear();
}

void EventRegister::Reset()
{
    // Must precede clearing the pointer, which the removal needs.
    UnRegisterAll();
    m_EventSystem = nullptr;
}

} // namespace Lumo
