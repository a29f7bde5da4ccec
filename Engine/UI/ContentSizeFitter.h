/*
 * Declares a layout controller whose horizontal and vertical callbacks share one Fit routine, each
 * with a fit mode of its own.
 */
#pragma once
// Sizes its own rect (with its current anchors) to its layout min or preferred size, per axis.
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/ILayoutElement.h"

namespace Engine
{

class ContentSizeFitter final : public MonoBehaviour, public ILayoutSelfController
{
public:
    enum class FitMode
    {
        Unconstrained,
        MinSize,
        PreferredSize,
    };

private:
    ENGINE_COMPONENT(ContentSizeFitter, m_HorizontalFit, m_VerticalFit)

public:
    FitMode horizontalFit() const { return m_HorizontalFit; }
    // Only stores the mode; the rect changes when the layout callback for that axis next runs.
    void SetHorizontalFit(FitMode value) { m_HorizontalFit = value; }
    FitMode verticalFit() const { return m_VerticalFit; }
    void SetVerticalFit(FitMode value) { m_VerticalFit = value; }

    // Axis 0 is horizontal and 1 vertical, the numbering Fit uses to pick the mode.
    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Fit(int axis);

    // With both axes unconstrained by default, a new fitter leaves the rect alone until a mode is
    // set.
    FitMode m_HorizontalFit = FitMode::Unconstrained;
    FitMode m_VerticalFit = FitMode::Unconstrained;
};

ENGINE_ENUM(ContentSizeFitter::FitMode, Unconstrained, MinSize, PreferredSize)

} // namespace Engine
