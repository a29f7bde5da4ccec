#include "LumoFramework/Scripts/Framework/UIModule/UIModuleComponents.h"

#include "Engine/Reflection/TypeRegistry.h"
#include "LumoFramework/Scripts/Framework/UIModule/AbstractPanel.h"
#include "LumoFramework/Scripts/Framework/UIModule/EffectMask.h"
#include "LumoFramework/Scripts/Framework/UIModule/FixCanvas.h"
#include "LumoFramework/Scripts/Framework/UIModule/SortingOrderObserver.h"
#include "LumoFramework/Scripts/Framework/UIModule/UIRoot.h"

namespace Lumo
{

void RegisterUIModuleComponents()
{
    Engine::TypeRegistry::Register<UIRoot>();
    Engine::TypeRegistry::Register<FixCanvas>();
    Engine::TypeRegistry::Register<SortingOrderObserver>();
    Engine::TypeRegistry::Register<EffectMask>();
    Engine::TypeRegistry::Register<LuaPanel>();
}

} // namespace Lumo
