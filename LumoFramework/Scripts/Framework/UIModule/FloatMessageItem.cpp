/*
 * Awake records the template's text and background heights, and SetFloatMsg later stretches the
 * background by the amount a new text exceeds the recorded one.
 */
#include "LumoFramework/Scripts/Framework/UIModule/FloatMessageItem.h"

namespace Lumo
{

void FloatMessageItem::Awake()
{
    if (Engine::Text* label = m_Text.Get())
        m_StartTextHeight = label->rectTransform()->rect().height;
    if (Engine::RectTransform* bg = m_Bg.Get())
        m_BgStartHeight = bg->rect().height;
}

void FloatMessageItem::SetFloatMsg(const FloatMsg* msg)
{
    Engine::Text* label = m_Text.Get();
    if (!msg || !label)
        return;
    label->SetText(msg->message());
    // Measured after SetText so that it belongs to the new text: 70 against a start of 40 adds 30.
    const float extra = label->preferredHeight() - m_StartTextHeight;
    if (Engine::RectTransform* bg = m_Bg.Get(); bg && extra > 0.0f)
        bg->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Vertical, m_BgStartHeight + extra);
}

} // namespace Lumo
