/*
 * Awake measures the screen and moves only the top and bottom edges; the zero x offsets keep the
 * sides on their anchors.
 */
#include "GameScripts/UIModule/Components/Widgets/SafeArea.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/RectTransform.h"
#include "Engine/Core/Screen.h"
#include "GameScripts/UIModule/Components/Widgets/UIScale.h"

namespace MainGame
{

float SafeArea::TopOffset(float screenHeight, Engine::Rect area, float scaleFactor, float extra)
{
    // Screen height 2400, safe area from 0 to 2300, scale factor 2 and extra 10 give -(100) / 2 -
    // 10 = -60.
    return -(screenHeight - (area.y + area.height)) / scaleFactor - extra;
}

void SafeArea::Awake()
{
    auto* rect = dynamic_cast<Engine::RectTransform*>(gameObject()->transform());
    if (!rect)
        return;
    const float top = TopOffset(static_cast<float>(Engine::Screen::height()), Engine::Screen::safeArea(),
                                UIRootScaleFactor(), m_SafeAreaTopOffset);
    rect->SetOffsetMax({0.0f, top});
    rect->SetOffsetMin({0.0f, m_SafeAreaBottomOffset});
}

} // namespace MainGame
