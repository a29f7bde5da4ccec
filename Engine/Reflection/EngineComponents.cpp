#include "Engine/Reflection/EngineComponents.h"

#include "Engine/Animation/AnimationComponents.h"
#include "Engine/Audio/AudioComponents.h"

namespace Engine
{

void RegisterEngineComponents()
{
    RegisterAnimationComponents();
    RegisterAudioComponents();
}

} // namespace Engine
