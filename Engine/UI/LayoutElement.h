/*
 * Hands fixed sizes back through the layout interfaces; nothing is measured here. LayoutUtility
 * reads the sizes when it resolves an object's min, preferred and flexible size, and LayoutGroup
 * asks for ignoreLayout while it collects its children. The setters only store, so a change shows
 * at the next layout pass that reads it.
 */
#pragma once
// Overrides the layout sizes of its object (priority 1 beats the graphics' 0), and can take the object out of its
// parent group's layout (ignoreLayout). Values below 0 are "not set" and leave the size to other elements.
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/ILayoutElement.h"

namespace Engine
{

class LayoutElement final : public MonoBehaviour, public ILayoutElement, public ILayoutIgnorer
{
    ENGINE_COMPONENT(LayoutElement, m_IgnoreLayout, m_MinWidth, m_MinHeight, m_PreferredWidth, m_PreferredHeight,
                     m_FlexibleWidth, m_FlexibleHeight, m_LayoutPriority)

public:
    // A group leaves a child out only if all its ILayoutIgnorer components return true; one that
    // returns false keeps the child in.
    bool ignoreLayout() const override { return m_IgnoreLayout; }
    void SetIgnoreLayout(bool value) { m_IgnoreLayout = value; }
    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float minWidth() const override { return m_MinWidth; }
    void SetMinWidth(float value) { m_MinWidth = value; }
    float minHeight() const override { return m_MinHeight; }
    void SetMinHeight(float value) { m_MinHeight = value; }
    float preferredWidth() const override { return m_PreferredWidth; }
    void SetPreferredWidth(float value) { m_PreferredWidth = value; }
    float preferredHeight() const override { return m_PreferredHeight; }
    void SetPreferredHeight(float value) { m_PreferredHeight = value; }
    float flexibleWidth() const override { return m_FlexibleWidth; }
    void SetFlexibleWidth(float value) { m_FlexibleWidth = value; }
    float flexibleHeight() const override { return m_FlexibleHeight; }
    void SetFlexibleHeight(float value) { m_FlexibleHeight = value; }
    int layoutPriority() const override { return m_LayoutPriority; }
    void SetLayoutPriority(int value) { m_LayoutPriority = value; }

private:
    bool m_IgnoreLayout = false;
    // Zero counts as set: a min width of 0 here, at priority 1, overrides a 30 given at priority
    // 0, while -1 lets the 30 through.
    float m_MinWidth = -1.0f;
    float m_MinHeight = -1.0f;
    float m_PreferredWidth = -1.0f;
    float m_PreferredHeight = -1.0f;
    float m_FlexibleWidth = -1.0f;
    float m_FlexibleHeight = -1.0f;
    int m_LayoutPriority = 1;
};

} // namespace Engine
