/*
 * Polls the registered keys once per late frame and turns each held or released state into edge
 * callbacks. Registration moves the three callbacks into a monitor, and Step compares the key with
 * the monitor's own held flag. While disabled nothing is stepped, so a key let go then gets its
 * end callback at the first step after enabling.
 */
#include "LumoFramework/Scripts/Framework/App/KeyboardInputter.h"

namespace Lumo
{

void KeyboardInputter::RegisterKeyCodeMonitor(Engine::KeyCode code, Run<> begin, Run<> end, Run<> press)
{
    KeyCodeMonitor monitor;
    monitor.m_BeginDelegate = std::move(begin);
    monitor.m_EndDelegate = std::move(end);
    monitor.m_PrecessingDelegate = std::move(press);
    monitor.m_KeyCode = code;
    AddKeyCodeMonitor(std::move(monitor));
}

void KeyboardInputter::OnLateFrame()
{
    if (!m_IsEnable)
        return;
    // Tests before decrementing because size_t cannot go below zero: size 3 visits 2, 1, 0, and an
    // empty list visits nothing.
    for (size_t i = m_MonitorList.size(); i-- > 0;)
        m_MonitorList[i].Step();
}

void KeyboardInputter::KeyCodeMonitor::Step()
{
    if (Engine::Input::GetKey(m_KeyCode))
    {
        if (!m_IsPrecessing)
        {
            m_IsPrecessing = true;
            if (m_BeginDelegate)
                m_BeginDelegate();
        }
        else if (m_PrecessingDelegate)
            m_PrecessingDelegate();
    }
    else if (m_IsPrecessing)
    {
        m_IsPrecessing = false;
        if (m_EndDelegate)
            m_EndDelegate();
    }
}

} // namespace Lumo
