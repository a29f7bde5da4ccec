#pragma once
// One toast of the float-message panel: a text over a background that grows with a text taller than the
// template's.
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Core/RectTransform.h"
#include "Engine/Core/Ref.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/Text.h"

#include <string>

namespace Lumo
{

struct FloatMsg
{
    std::string m_Message;

    const std::string& message() const { return m_Message; }
};

class FloatMessageItem : public Engine::MonoBehaviour
{
    ENGINE_COMPONENT(FloatMessageItem, m_Text, m_Bg)

public:
    void Awake() override;
    void SetFloatMsg(const FloatMsg* msg);

    Engine::Text* text() const { return m_Text.Get(); }
    Engine::RectTransform* bg() const { return m_Bg.Get(); }

    Engine::Ref<Engine::Text> m_Text;
    Engine::Ref<Engine::RectTransform> m_Bg;

private:
    float m_StartTextHeight = 0.0f;
    float m_BgStartHeight = 0.0f;
};

} // namespace Lumo
