/*
 * Reads the watched position once per update and lets the callback push the trigger on until it
 * lies beyond that position.
 */
#include "LumoFramework/Scripts/Framework/UIModule/Widgets/PositionTrigger.h"

#include "LumoFramework/Scripts/Framework/DebugModule/Log.h"

namespace Lumo
{

void PositionTrigger::Init(Engine::Vector3 initTriggerPos, std::function<Engine::Vector3()> positionGetter,
                           std::function<float()> callBack, DirMode dirMode)
{
    m_TriggerPos = initTriggerPos;
    m_PositionGetter = std::move(positionGetter);
    m_CallBack = std::move(callBack);
    m_DirMode = dirMode;
}

// Returns a reference, so Update can move the stored trigger in place.
float& PositionTrigger::Axis(Engine::Vector3& v, DirMode mode)
{
    return mode == DirMode::X ? v.x : (mode == DirMode::Y ? v.y : v.z);
}

void PositionTrigger::Update()
{
    if (!m_PositionGetter || !m_CallBack)
        return;
    Engine::Vector3 watched = m_PositionGetter();
    float& trigger = Axis(m_TriggerPos, m_DirMode);
    // One large move can fire several times: trigger 10, step 5 and position 21 fire at 10, 15 and
    // 20 and leave the trigger at 25.
    while (Axis(watched, m_DirMode) >= trigger)
    {
        const float step = m_CallBack();
        if (step <= 0.0f)
        {
            Log::e("[PositionTrigger] the callback's step must be positive");
            return;
        }
        trigger += step;
    }
}

} // namespace Lumo
