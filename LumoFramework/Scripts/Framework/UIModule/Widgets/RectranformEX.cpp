/*
 * Applies one of four layouts by writing pivot, insets, anchors and position in a fixed order. The
 * corner layouts keep the rectangle's size, while the stretch layouts give it up.
 */
#include "LumoFramework/Scripts/Framework/UIModule/Widgets/RectranformEX.h"

#include "LumoFramework/Scripts/Framework/DebugModule/Log.h"

namespace Lumo
{

namespace
{

using Edge = Engine::RectTransform::Edge;

void PinAllEdges(Engine::RectTransform* rect)
{
    for (Edge edge : {Edge::Left, Edge::Right, Edge::Top, Edge::Bottom})
        rect->SetInsetAndSizeFromParentEdge(edge, 0.0f, 0.0f);
}

} // namespace

void RectranformEX::SetAnchor(Engine::RectTransform* rect, AnchorType anchor)
{
    if (!rect)
        return;
    switch (anchor)
    {
    case AnchorType::TopRight:
    case AnchorType::TopLeft:
    {
        // Taken before the inset calls, because both the width and the height are needed after the
        // first one has run.
        const Engine::Rect r = rect->rect();
        const bool right = anchor == AnchorType::TopRight;
        rect->SetPivot(pivotCenter);
        rect->SetInsetAndSizeFromParentEdge(right ? Edge::Right : Edge::Left, 0.0f, r.width);
        rect->SetInsetAndSizeFromParentEdge(Edge::Top, 0.0f, r.height);
        // The pivot is the centre, so half the size brings the corner onto the parent's corner:
        // 200 x 100 at the top right gives (-100, -50).
        rect->SetAnchoredPosition({right ? -r.width / 2 : r.width / 2, -r.height / 2});
        return;
    }
    case AnchorType::Stretch:
        PinAllEdges(rect);
        // The anchors follow the inset calls so that these values are the ones that stand.
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 1});
        rect->SetSizeDelta({0, 0});
        rect->SetAnchoredPosition({0, 0});
        return;
    case AnchorType::StretchTop:
        rect->SetPivot(pivotTop);
        PinAllEdges(rect);
        rect->SetAnchorMin({0, 1});
        rect->SetAnchorMax({1, 1});
        return;
    }
    Log::e("未知的锚点类型");
}

} // namespace Lumo
