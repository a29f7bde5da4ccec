/*
 * Spreads a change of number over several frames. SetTargetValue stores the distance and starts
 * the clock, then Update adds a share of that distance each frame and redraws the label.
 */
#include "LumoFramework/Scripts/Framework/UIModule/Widgets/NumberUpdateAnim.h"

#include "Engine/Core/Time.h"

#include <algorithm>

namespace Lumo
{

void NumberUpdateAnim::Awake()
{
    if (!m_ShowNumberLabel)
        m_ShowNumberLabel = GetComponent<Engine::Text>();
}

void NumberUpdateAnim::InitLabel(int number, const std::string& unit)
{
    m_Number = number;
    m_Unit = unit;
    Show();
}

void NumberUpdateAnim::SetTargetValue(int num, float dur)
{
    if (num == m_Number)
        return;
    m_TargetNumber = num;
    // A count already running keeps its step and its clock; only the number it lands on changes.
    if (m_IsChange)
        return;
    m_IsChange = true;
    m_Duration = dur;
    m_Passtime = 0.0f;
    m_StepValue = num - m_Number;
}

void NumberUpdateAnim::Update()
{
    if (!m_IsChange)
        return;
    const float dt = Engine::Time::deltaTime();
    m_Passtime += dt;
    // A frame of zero time (paused) takes no step.
    m_StepCount = dt > 0.0f ? static_cast<int>(m_Duration / dt) : 0;
    // Integer division drops the remainder: 100 over 0.5 s at 0.125 s a frame adds 25, but a
    // distance of 3 adds 0 until the final assignment.
    if (m_StepCount != 0)
        m_Number += m_StepValue / m_StepCount;
    if (m_Passtime >= m_Duration)
    {
        m_Number = m_TargetNumber;
        m_IsChange = false;
        m_Passtime = 0.0f;
    }
    Show();
}

void NumberUpdateAnim::Show()
{
    if (Engine::Text* label = m_ShowNumberLabel.Get())
        label->SetText(m_Unit + std::to_string(m_Number));
}

} // namespace Lumo
