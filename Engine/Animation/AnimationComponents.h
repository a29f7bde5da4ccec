// Start-up registration of the animation module: its components for templates, the keyframe properties of UI
// objects (UIAnimationProperties.h), and the asset loaders of its data files (".skel.json" skeletons, ".anim.json"
// animator clips, ".timeline.json" timelines). Idempotent.
#pragma once

namespace Engine
{

void RegisterAnimationComponents();

} // namespace Engine
