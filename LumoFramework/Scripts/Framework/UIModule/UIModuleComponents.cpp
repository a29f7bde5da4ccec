#include "LumoFramework/Scripts/Framework/UIModule/UIModuleComponents.h"

#include "Engine/Reflection/TypeRegistry.h"
#include "LumoFramework/Scripts/Framework/UIModule/AbstractPanel.h"
#include "LumoFramework/Scripts/Framework/UIModule/ColorFadeTransition.h"
#include "LumoFramework/Scripts/Framework/UIModule/EffectMask.h"
#include "LumoFramework/Scripts/Framework/UIModule/FixCanvas.h"
#include "LumoFramework/Scripts/Framework/UIModule/FloatMessagePanel.h"
#include "LumoFramework/Scripts/Framework/UIModule/SortingOrderObserver.h"
#include "LumoFramework/Scripts/Framework/UIModule/SwitchAnimShaderEffect.h"
#include "LumoFramework/Scripts/Framework/UIModule/TransitionPanel.h"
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
    Engine::TypeRegistry::Register<TransitionPanel>();
    Engine::TypeRegistry::Register<ColorFadeTransition>();
    Engine::TypeRegistry::Register<SwitchAnimShaderEffect>();
    Engine::TypeRegistry::Register<FloatMessageItem>();
    Engine::TypeRegistry::Register<FloatMessagePanel>();
}

} // namespace Lumo
