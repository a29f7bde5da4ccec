/*
 * Awake finds the rectangle and Start scales it once; an object without a RectTransform is left
 * alone.
 */
#include "GameScripts/UIModule/Components/Widgets/SafeBackground.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Screen.h"
#include "GameScripts/UIModule/Components/Widgets/UIScale.h"

#include <algorithm>

namespace MainGame
{

float SafeBackground::CoverScale(float width, float height, float scaleFactor)
{
    // The larger ratio wins, so the other axis overflows rather than leaving a gap: 1080 x 2400 at
    // factor 1 gives max(1, 1.25) = 1.25.
    return std::max(width / (scaleFactor * 1080.0f), height / (scaleFactor * 1920.0f));
}

void SafeBackground::Awake()
{
    _rect = dynamic_cast<Engine::RectTransform*>(gameObject()->transform());
}

void SafeBackground::Start()
{
    if (!_rect)
        return;
    const float s = CoverScale(float(Engine::Screen::width()), float(Engine::Screen::height()), UIRootScaleFactor());
    _rect->SetLocalScale({s, s, 1.0f});
}

} // namespace MainGame
