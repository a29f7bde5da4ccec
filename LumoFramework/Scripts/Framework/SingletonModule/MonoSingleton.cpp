/*
 * Holds the engine-facing steps behind component singletons: finding or building their scene
 * object, and recording that the application is quitting.
 */
#include "LumoFramework/Scripts/Framework/SingletonModule/MonoSingleton.h"

#include "Engine/Core/World.h"
#include "LumoFramework/Scripts/Tools/GameObjectHelper.h"

namespace Lumo
{

void MonoSingleton::OnApplicationQuit()
{
    MarkApplicationQuit();
}

Engine::GameObject* MonoSingleton::FindOrBuildPath(std::string_view path, bool dontDestroy)
{
    return GameObjectHelper::FindGameObject(nullptr, path, true, dontDestroy);
}

void MonoSingleton::MarkApplicationQuit()
{
    // This release store pairs with the acquire load in isApplicationQuit, which
    // CreateMonoSingleton checks first.
    m_IsApplicationQuit.store(true, std::memory_order_release);
    Engine::World::RegisterReset("Lumo.MonoSingleton.isApplicationQuit",
                                 [] { m_IsApplicationQuit.store(false, std::memory_order_release); });
}

} // namespace Lumo
