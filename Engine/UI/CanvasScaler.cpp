/*
 * Derives a scale factor from the scaler's settings and the screen size, for the Canvas on the
 * same object. Each setter stores its value, then calls Apply, which has that canvas update its
 * root rect; disabling sets the canvas back to a factor of 1.
 */
#include "Engine/UI/CanvasScaler.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Screen.h"
#include "Engine/UI/Canvas.h"

#include <cmath>

namespace Engine
{

void CanvasScaler::SetUiScaleMode(ScaleMode value)
{
    m_UiScaleMode = value;
    Apply();
}

void CanvasScaler::SetScaleFactor(float value)
{
    m_ScaleFactor = Mathf::Max(value, 0.01f);
    Apply();
}

void CanvasScaler::SetReferenceResolution(Vector2 value)
{
    m_ReferenceResolution = value;
    Apply();
}

void CanvasScaler::SetMatchWidthOrHeight(float value)
{
    m_MatchWidthOrHeight = Mathf::Clamp01(value);
    Apply();
}

void CanvasScaler::SetReferencePixelsPerUnit(float value)
{
    m_ReferencePixelsPerUnit = value;
    Apply();
}

float CanvasScaler::ComputeScaleFactor() const
{
    if (m_UiScaleMode == ScaleMode::ConstantPixelSize)
        return m_ScaleFactor;
    // Without positive sizes the divisions and logarithms below have no usable result, so the
    // factor falls back to 1.
    if (m_ReferenceResolution.x <= 0.0f || m_ReferenceResolution.y <= 0.0f || Screen::width() <= 0 ||
        Screen::height() <= 0)
        return 1.0f;
    // A 2160x1920 screen with a 1080x1920 reference gives logs 1 and 0; a match of 0.5 blends them
    // to 0.5, a factor of about 1.41.
    float logWidth = std::log2(static_cast<float>(Screen::width()) / m_ReferenceResolution.x);
    float logHeight = std::log2(static_cast<float>(Screen::height()) / m_ReferenceResolution.y);
    return std::exp2(Mathf::LerpUnclamped(logWidth, logHeight, m_MatchWidthOrHeight));
}

void CanvasScaler::OnEnable()
{
    Apply();
}

void CanvasScaler::OnDisable()
{
    if (auto* canvas = GetComponent<Canvas>())
        canvas->SetScaleFactor(1.0f);
}

void CanvasScaler::Apply()
{
    if (auto* canvas = GetComponent<Canvas>())
        canvas->UpdateRootRect();
}

} // namespace Engine
