#pragma once
// Scales a root canvas with the screen. ScaleWithScreenSize (the default) keeps the reference resolution's layout:
// the scale factor is 2^lerp(log2(screenW / refW), log2(screenH / refH), matchWidthOrHeight), so 0 fits the width
// and 1 the height. ConstantPixelSize uses scaleFactor as it is. The canvas reads the factor every frame (and when a
// setting changes here), so a window resize takes effect in the next frame.
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Reflection/Reflect.h"

namespace Engine
{

class CanvasScaler final : public MonoBehaviour
{
public:
    enum class ScaleMode
    {
        ConstantPixelSize,
        ScaleWithScreenSize,
    };

private:
    ENGINE_COMPONENT(CanvasScaler, m_UiScaleMode, m_ScaleFactor, m_ReferenceResolution, m_MatchWidthOrHeight,
                     m_ReferencePixelsPerUnit)

public:
    ScaleMode uiScaleMode() const { return m_UiScaleMode; }
    void SetUiScaleMode(ScaleMode value);
    float scaleFactor() const { return m_ScaleFactor; }
    void SetScaleFactor(float value);
    Vector2 referenceResolution() const { return m_ReferenceResolution; }
    void SetReferenceResolution(Vector2 value);
    float matchWidthOrHeight() const { return m_MatchWidthOrHeight; }
    void SetMatchWidthOrHeight(float value);
    float referencePixelsPerUnit() const { return m_ReferencePixelsPerUnit; }
    void SetReferencePixelsPerUnit(float value);

    // The factor for the current screen size.
    float ComputeScaleFactor() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply();

    ScaleMode m_UiScaleMode = ScaleMode::ScaleWithScreenSize;
    float m_ScaleFactor = 1.0f;
    Vector2 m_ReferenceResolution{1080.0f, 1920.0f};
    float m_MatchWidthOrHeight = 0.0f;
    float m_ReferencePixelsPerUnit = 100.0f;
};

ENGINE_ENUM(CanvasScaler::ScaleMode, ConstantPixelSize, ScaleWithScreenSize)

} // namespace Engine
