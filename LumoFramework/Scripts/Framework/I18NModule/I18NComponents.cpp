/*
 * Hands the localisation's component types to the engine's type registry, one call per type; a
 * further component needs its own line here.
 */
#include "LumoFramework/Scripts/Framework/I18NModule/I18NComponents.h"

#include "Engine/Reflection/TypeRegistry.h"
#include "LumoFramework/Scripts/Framework/I18NModule/AutoTranslateText.h"
#include "LumoFramework/Scripts/Framework/I18NModule/MyTMP.h"
#include "LumoFramework/Scripts/Framework/I18NModule/MyText.h"

namespace Lumo
{

void RegisterI18NComponents()
{
    Engine::TypeRegistry::Register<MyTMP>();
    Engine::TypeRegistry::Register<MyText>();
    Engine::TypeRegistry::Register<AutoTranslateText>();
}

} // namespace Lumo
