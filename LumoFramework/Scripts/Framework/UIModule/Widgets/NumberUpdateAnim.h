#pragma once
// A number label that counts towards a target over a duration, in equal integer steps per frame, and lands on the
// target when the time is up.
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/Text.h"

#include <string>

namespace Lumo
{

class NumberUpdateAnim : public Engine::MonoBehaviour
{
    ENGINE_COMPONENT(NumberUpdateAnim, m_ShowNumberLabel)

public:
    void Awake() override;
    void Update() override;

    void InitLabel(int number, const std::string& unit = "");
    void SetTargetValue(int num, float dur = 0.5f);

    int number() const { return m_Number; }
    bool isChange() const { return m_IsChange; }

    Engine::Ref<Engine::Text> m_ShowNumberLabel;

private:
    void Show();

    int m_Number = 0;
    int m_TargetNumber = 0;
    int m_StepValue = 0;
    bool m_IsChange = false;
    float m_Duration = 0.0f;
    float m_Passtime = 0.0f;
    int m_StepCount = 0;
    std::string m_Unit;
};

} // namespace Lumo
