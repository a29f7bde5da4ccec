// Keyframe properties of UI objects, registered with KeyframeClip by RegisterAnimationComponents:
// - "alpha" (1 value): the object's canvas group when it has one (the usual way to fade a whole panel), else the
//   colour alpha of every graphic on the object;
// - "color" (4 values, r g b a): the colour of every graphic on the object.
// Both write color() (what scripts set), never the selectable tint. An object without the component is left alone.
#pragma once

namespace Engine
{

void RegisterUIAnimationProperties();

} // namespace Engine
