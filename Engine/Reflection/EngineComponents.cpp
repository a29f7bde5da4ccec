#include "Engine/Reflection/EngineComponents.h"

namespace Engine
{

void RegisterEngineComponents() {}

} // namespace Engine
