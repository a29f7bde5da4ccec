/*
 * Collects timer ids so that one Clear cancels them together and leaves the list ready for another
 * round.
 */
#include "LumoFramework/Scripts/Framework/TimerModule/TimerHelper.h"

#include "Engine/Core/Debug.h"
#include "LumoFramework/Scripts/Framework/TimerModule/Timer.h"

namespace Lumo
{

void TimerHelper::Add(int id)
{
    if (!m_IsUseAble)
    {
        Engine::Debug::LogError("TimeHelper Not Use Able...");
        return;
    }
    // Reserving two slots up front spares the second push a reallocation.
    if (m_TimeItemList.empty())
        m_TimeItemList.reserve(2);
    m_TimeItemList.push_back(id);
}

void TimerHelper::Clear()
{
    for (auto it = m_TimeItemList.rbegin(); it != m_TimeItemList.rend(); ++it)
        Timer::S()->Cancel(*it);
    m_TimeItemList.clear();
}

} // namespace Lumo
