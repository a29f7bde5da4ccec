#pragma once
// Non-generic base of every component singleton: the process-wide quitting flag and the creation of a singleton
// component on its scene object.
//
// Decisions:
// - The first OnApplicationQuit of any component singleton sets the flag; from then on no component singleton is
//   created. A singleton that overrides OnApplicationQuit calls MonoSingleton::OnApplicationQuit() to keep this,
//   except UnityBehaviour, whose own quit handler replaces it.
// - The flag is atomic because shutdown code on any thread may test it. The application never clears it; World::Reset
//   does, so every test starts before quitting.
// - Creation adopts the first live component of the type on an object active in the loaded scenes, else builds one
//   on the class's singletonName path (TMonoSingletonName.h), else on its own object "Singleton of <class name>";
//   built objects are kept across scene loads. Engine calls: main thread only.
#include "Engine/Core/GameObject.h"
#include "LumoFramework/Scripts/Framework/SingletonModule/ISingleton.h"
#include "LumoFramework/Scripts/Framework/SingletonModule/TMonoSingletonName.h"
#include "LumoFramework/Scripts/Framework/SingletonModule/TypeName.h"

#include <atomic>
#include <string>
#include <string_view>
#include <type_traits>

namespace Lumo
{

class MonoSingleton : public Engine::MonoBehaviour
{
public:
    static bool isApplicationQuit() { return m_IsApplicationQuit.load(std::memory_order_acquire); }

    void OnApplicationQuit() override;

    // Adopts or builds the singleton component K and runs its OnSingletonInit; nothing once quitting.
    template <typename K>
    static K* CreateMonoSingleton()
    {
        static_assert(std::is_base_of_v<Engine::MonoBehaviour, K> && std::is_base_of_v<ISingleton, K>,
                      "component singletons are behaviours implementing ISingleton");
        if (isApplicationQuit())
            return nullptr;
        K* result = Engine::Object::FindObjectOfType<K>();
        if (!result)
        {
            if constexpr (HasSingletonName<K>)
                result = CreateComponentOnGameObject<K>(K::singletonName.AbsolutePath(), true);
            else
                result = CreateOnOwnObject<K>(true);
        }
        result->OnSingletonInit();
        return result;
    }

protected:
    MonoSingleton() = default;

    // Attaches a new K to the object at `path`, building the missing segments; several singletons may share a path.
    template <typename K>
    static K* CreateComponentOnGameObject(std::string_view path, bool dontDestroy)
    {
        Engine::GameObject* go = FindOrBuildPath(path, dontDestroy);
        if (!go)
            return CreateOnOwnObject<K>(dontDestroy);
        return go->AddComponent<K>();
    }

private:
    template <typename K>
    static K* CreateOnOwnObject(bool dontDestroy)
    {
        Engine::GameObject* go = Engine::GameObject::Create("Singleton of " + std::string(TypeName<K>()));
        if (dontDestroy)
            Engine::Object::DontDestroyOnLoad(go);
        return go->AddComponent<K>();
    }

    static Engine::GameObject* FindOrBuildPath(std::string_view path, bool dontDestroy);
    static void MarkApplicationQuit();

    static inline std::atomic<bool> m_IsApplicationQuit{false};
};

} // namespace Lumo
