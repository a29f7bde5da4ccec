/*
 * Passes start-up registration on to the animation, audio, render and UI modules, one call each,
 * holding no state itself.
 */
#include "Engine/Reflection/EngineComponents.h"

#include "Engine/Animation/AnimationComponents.h"
#include "Engine/Audio/AudioComponents.h"
#include "Engine/Render/RenderAssets.h"
#include "Engine/UI/UIComponents.h"

namespace Engine
{

void RegisterEngineComponents()
{
    RegisterAnimationComponents();
    RegisterAudioComponents();
    RegisterRenderAssets();
    RegisterUIComponents();
}

} // namespace Engine
