#include "GameScripts/UIModule/GameComponents.h"

#include "Engine/Reflection/TypeRegistry.h"
#include "GameScripts/UIModule/Components/Game/GameCardUIStyle.h"

namespace MainGame
{

void RegisterGameComponents()
{
    Engine::TypeRegistry::Register<GameCardUIStyle>();
}

} // namespace MainGame
