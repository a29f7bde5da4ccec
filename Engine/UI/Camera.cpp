/*
 * Converts points between world, screen and viewport space for a camera that only shifts and
 * scales. Everything rests on pixelsPerUnit: the screen conversions use it around the camera's
 * position, which maps to the screen centre, and the viewport conversions go through the screen
 * ones.
 */
#include "Engine/UI/Camera.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Screen.h"
#include "Engine/Core/Transform.h"

namespace Engine
{

// Searches all cameras at each call and keeps no result, so callers in a loop should hold on to
// it.
Camera* Camera::main()
{
    for (Camera* camera : FindObjectsOfType<Camera>())
        if (camera->isActiveAndEnabled() && camera->gameObject()->name() == kMainCameraName)
            return camera;
    return nullptr;
}

int Camera::pixelWidth() const
{
    return Screen::width();
}

int Camera::pixelHeight() const
{
    return Screen::height();
}

float Camera::aspect() const
{
    return Screen::height() > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()) : 1.0f;
}

float Camera::pixelsPerUnit() const
{
    // With a height of 1080 and a size of 5 the view is 10 units high, giving 108 pixels per unit.
    // A size of zero or less falls back to 1.
    return m_OrthographicSize > 0.0f ? static_cast<float>(Screen::height()) / (2.0f * m_OrthographicSize) : 1.0f;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const
{
    Vector3 eye = transform()->position();
    float ppu = pixelsPerUnit();
    // At 108 pixels per unit on a 1920 wide screen, a point 2 units right of the camera lands at
    // 216 + 960 = 1176.
    return {(world.x - eye.x) * ppu + Screen::width() * 0.5f, (world.y - eye.y) * ppu + Screen::height() * 0.5f,
            world.z - eye.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const
{
    Vector3 eye = transform()->position();
    float ppu = pixelsPerUnit();
    return {(screen.x - Screen::width() * 0.5f) / ppu + eye.x, (screen.y - Screen::height() * 0.5f) / ppu + eye.y,
            eye.z + screen.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const
{
    Vector3 screen = WorldToScreenPoint(world);
    float w = Screen::width() > 0 ? static_cast<float>(Screen::width()) : 1.0f;
    float h = Screen::height() > 0 ? static_cast<float>(Screen::height()) : 1.0f;
    return {screen.x / w, screen.y / h, screen.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const
{
    return ScreenToWorldPoint({viewport.x * Screen::width(), viewport.y * Screen::height(), viewport.z});
}

} // namespace Engine
