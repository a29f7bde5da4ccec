/*
 * Binds the shared row-or-column code to a row by passing false for isVertical in all four layout
 * passes, so widths add up along axis 0 and the tallest child decides axis 1.
 */
#pragma once
// Children in a row, left to right; see HorizontalOrVerticalLayoutGroup.h.
#include "Engine/UI/HorizontalOrVerticalLayoutGroup.h"

namespace Engine
{

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup
{
    ENGINE_COMPONENT_DERIVED(HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup)

public:
    void CalculateLayoutInputHorizontal() override
    {
        LayoutGroup::CalculateLayoutInputHorizontal();
        CalcAlongAxis(0, false);
    }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

} // namespace Engine
