/*
 * Resizes the object's own rect to its minimum or preferred layout size, one axis at a time. The
 * fitter is registered with LayoutRebuilder while enabled, and both layout callbacks end in Fit.
 */
#include "Engine/UI/ContentSizeFitter.h"

#include "Engine/Core/GameObject.h"
#include "Engine/UI/LayoutRebuilder.h"
#include "Engine/UI/LayoutUtility.h"
#include "Engine/UI/UICast.h"

namespace Engine
{

void ContentSizeFitter::OnEnable()
{
    LayoutRebuilder::RegisterController(this);
}

void ContentSizeFitter::OnDisable()
{
    LayoutRebuilder::UnregisterController(this);
}

void ContentSizeFitter::Fit(int axis)
{
    FitMode mode = axis == 0 ? m_HorizontalFit : m_VerticalFit;
    RectTransform* rect = AsRectTransform(transform());
    if (mode == FitMode::Unconstrained || !rect)
        return;
    float size =
        mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rect, axis) : LayoutUtility::GetPreferredSize(rect, axis);
    // The cast needs RectTransform::Axis to number horizontal 0 and vertical 1, as Fit's argument
    // does.
    rect->SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(axis), size);
}

} // namespace Engine
