/*
 * Forwards the four layout passes to the shared base, with axis 0 for width and 1 for height; the
 * constant true selects stacking along the vertical axis in both.
 */
#pragma once
// Children in a column, top to bottom; see HorizontalOrVerticalLayoutGroup.h.
#include "Engine/UI/HorizontalOrVerticalLayoutGroup.h"

namespace Engine
{

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup
{
    ENGINE_COMPONENT_DERIVED(VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup)

public:
    void CalculateLayoutInputHorizontal() override
    {
        // The base step comes before the children are measured.
        LayoutGroup::CalculateLayoutInputHorizontal();
        CalcAlongAxis(0, true);
    }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

} // namespace Engine
