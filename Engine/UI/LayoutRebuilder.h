#pragma once
// Runs layout. A rebuild of a root goes: horizontal input of every layout element (children first), horizontal
// control (parents first; on one object, self controllers such as ContentSizeFitter before groups), then the same
// for the vertical axis. Control descends only through objects that have a controller, as layout roots do.
// Every UI phase, before drawing, rebuilds the layout root of every enabled layout group and content size fitter
// (the top of an unbroken chain of parents with layout groups), plus the roots marked since the last phase,
// shallowest first. Core offers no change notifications for rects or the hierarchy, so rebuilding everything
// each frame is what keeps layout right, and it is cheap. Controllers written elsewhere are rebuilt with their
// parent group, or when marked. ForceRebuildLayoutImmediate runs the rebuild from `rect` at once, for scripts that
// read sizes right after changing content.
#include "Engine/Core/Component.h"
#include "Engine/Core/RectTransform.h"

namespace Engine
{

class LayoutRebuilder
{
public:
    static void ForceRebuildLayoutImmediate(RectTransform* rect);
    static void MarkLayoutForRebuild(RectTransform* rect);
    // The UI phase's rebuild (see above).
    static void RebuildAll();

    // Built-in controllers announce themselves while enabled.
    static void RegisterController(Component* controller);
    static void UnregisterController(Component* controller);
};

} // namespace Engine
