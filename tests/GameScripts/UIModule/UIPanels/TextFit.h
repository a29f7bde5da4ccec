#pragma once
// The texts of a screen that do not fit their boxes, for the screens' every-language tests.
#include "Engine/Core/RectTransform.h"
#include "Engine/UI/Text.h"
#include "LumoFramework/Scripts/Framework/UIModule/AbstractPanel.h"

#include <string>
#include <vector>

namespace TextFit
{

// Every active, non-empty text under `panel` wider than its box (unless it wraps) or taller, as
// "name 'text' WxH in WxH".
inline std::vector<std::string> Overflowing(Lumo::AbstractPanel& panel)
{
    std::vector<std::string> out;
    for (Engine::Text* text : panel.GetComponentsInChildren<Engine::Text>(false))
    {
        if (text->text().empty())
            continue;
        const Engine::Rect box = dynamic_cast<Engine::RectTransform*>(text->transform())->rect();
        const bool wraps = text->horizontalOverflow() == Engine::Text::HorizontalWrapMode::Wrap;
        if ((!wraps && text->preferredWidth() > box.width + 0.5f) || text->preferredHeight() > box.height + 0.5f)
            out.push_back(text->gameObject()->name() + " '" + text->text() + "' " +
                          std::to_string(text->preferredWidth()) + "x" + std::to_string(text->preferredHeight()) +
                          " in " + std::to_string(box.width) + "x" + std::to_string(box.height));
    }
    return out;
}

} // namespace TextFit
