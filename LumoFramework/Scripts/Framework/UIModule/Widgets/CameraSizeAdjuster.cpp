/*
 * Computes the camera's orthographic size, which is half the visible height in world units, from
 * the screen as it is on waking; later screen changes are not followed.
 */
#include "LumoFramework/Scripts/Framework/UIModule/Widgets/CameraSizeAdjuster.h"

#include "Engine/Core/Screen.h"

namespace Lumo
{

void CameraSizeAdjuster::Awake()
{
    // An assigned camera wins over one on this object; with neither, nothing is set.
    if (!m_Camera)
        m_Camera = GetComponent<Engine::Camera>();
    if (Engine::Camera* camera = m_Camera.Get())
        camera->SetOrthographicSize(OrthographicSize(m_ReferenceResolution, m_ReferencePixelsPerUnit, m_MatchMode,
                                                     m_NeedFit, static_cast<float>(Engine::Screen::width()),
                                                     static_cast<float>(Engine::Screen::height())));
}

float CameraSizeAdjuster::OrthographicSize(Engine::Vector2 reference, float pixelsPerUnit, MatchMode mode, bool fit,
                                           float screenWidth, float screenHeight)
{
    const float aspect = screenWidth / screenHeight;
    const float p = pixelsPerUnit;
    if (mode == MatchMode::Height)
    {
        float size = reference.y / p / 2.0f;
        // With the default reference, size starts at 9.6. A 1080 x 2400 screen has aspect 0.45 and
        // would show 8.64 of the 10.8 units of width, so size grows to 10.8 / 0.9 = 12.
        if (fit && 2.0f * size * aspect < reference.x / p)
            size = (reference.x / p) / (2.0f * aspect);
        return size;
    }
    float size = screenWidth / (aspect * 2.0f * p);
    if (fit && 2.0f * size < reference.y / p)
        size = reference.y / p / 2.0f;
    return size;
}

} // namespace Lumo
