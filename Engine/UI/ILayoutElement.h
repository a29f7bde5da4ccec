#pragma once
// The layout interfaces. Layout runs in two axes, horizontal first: every ILayoutElement of a layout root's tree
// computes its horizontal input bottom-up (children before parents), every ILayoutController sets horizontal
// sizes top-down, then the same for the vertical axis, so vertical sizes may depend on widths (wrapped text).
// A size value below 0 means "not set"; see LayoutUtility for how several elements on one object combine.
namespace Engine
{

class ILayoutElement
{
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() = 0;
    virtual void CalculateLayoutInputVertical() = 0;
    virtual float minWidth() const = 0;
    virtual float preferredWidth() const = 0;
    virtual float flexibleWidth() const = 0;
    virtual float minHeight() const = 0;
    virtual float preferredHeight() const = 0;
    virtual float flexibleHeight() const = 0;
    virtual int layoutPriority() const = 0;
};

class ILayoutController
{
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

// Drives the rects of its children.
class ILayoutGroup : public ILayoutController
{
};

// Drives its own rect.
class ILayoutSelfController : public ILayoutController
{
};

class ILayoutIgnorer
{
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool ignoreLayout() const = 0;
};

} // namespace Engine
