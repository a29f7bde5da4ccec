/*
 * Keeps one process-wide state with the active scene, the scene of kept objects, the named
 * builders and a single pending load. Both scenes are created on first access. LoadScene just
 * records a request; ProcessPendingLoad later empties the old scene, swaps in a new one, runs the
 * builder and then the handlers.
 */
#include "Engine/Core/SceneManager.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Guard.h"

#include <algorithm>
#include <map>
#include <memory>

namespace Engine
{

namespace
{

struct State
{
    int nextHandle = 1;
    std::unique_ptr<Scene> active;
    std::unique_ptr<Scene> dontDestroyOnLoad;
    std::map<std::string, SceneManager::Builder> builders;
    bool loadPending = false;
    std::string pendingName;
    SceneManager::Builder pendingBuilder;
    int nextHandlerId = 1;
    std::vector<std::pair<int, SceneManager::LoadedHandler>> loadedHandlers;
};

// Never destroyed: scenes must outlive the object store, which is never destroyed either.
State& S()
{
    static State* state = new State();
    return *state;
}

Scene& Active()
{
    State& s = S();
    if (!s.active)
        s.active = std::make_unique<Scene>("Untitled", s.nextHandle++);
    return *s.active;
}

Scene& DontDestroy()
{
    State& s = S();
    if (!s.dontDestroyOnLoad)
        s.dontDestroyOnLoad = std::make_unique<Scene>("DontDestroyOnLoad", s.nextHandle++);
    return *s.dontDestroyOnLoad;
}

} // namespace

Scene& SceneManager::GetActiveScene()
{
    return Active();
}

Scene& SceneManager::dontDestroyOnLoadScene()
{
    return DontDestroy();
}

std::vector<Scene*> SceneManager::loadedScenes()
{
    return {&Active(), &DontDestroy()};
}

void SceneManager::RegisterScene(const std::string& name, Builder builder)
{
    S().builders[name] = std::move(builder);
}

void SceneManager::LoadScene(const std::string& name)
{
    auto it = S().builders.find(name);
    if (it == S().builders.end())
    {
        Debug::LogError("Scene '" + name + "' couldn't be loaded because it has not been registered.");
        return;
    }
    // The builder is copied into the request here, so registering the name again afterwards does
    // not change a load already pending.
    LoadScene(name, it->second);
}

void SceneManager::LoadScene(const std::string& name, Builder builder)
{
    State& s = S();
    s.loadPending = true;
    s.pendingName = name;
    s.pendingBuilder = std::move(builder);
}

bool SceneManager::isLoadPending()
{
    return S().loadPending;
}

int SceneManager::AddSceneLoaded(LoadedHandler handler)
{
    State& s = S();
    s.loadedHandlers.emplace_back(s.nextHandlerId, std::move(handler));
    return s.nextHandlerId++;
}

void SceneManager::RemoveSceneLoaded(int id)
{
    std::erase_if(S().loadedHandlers, [id](const auto& entry) { return entry.first == id; });
}

void SceneManager::MoveToDontDestroyOnLoad(Transform* root)
{
    Scene& target = DontDestroy();
    if (root->m_Scene == &target)
        return;
    // Needs a root transform: m_Scene is null for a child.
    auto& roots = root->m_Scene->m_Roots;
    roots.erase(std::find(roots.begin(), roots.end(), root));
    root->m_Scene = &target;
    target.m_Roots.push_back(root);
}

void SceneManager::ProcessPendingLoad()
{
    State& s = S();
    if (!s.loadPending)
        return;
    // The request is taken out before any callback runs, so a LoadScene made by OnDestroy, the
    // builder or a handler stays pending for the next call.
    s.loadPending = false;
    std::string name = std::move(s.pendingName);
    Builder builder = std::move(s.pendingBuilder);

    // OnDestroy of the old scene may create objects in it; they go as well.
    for (int pass = 0; pass < 8 && Active().rootCount() > 0; ++pass)
    {
        // A copy, since OnDestroy may add roots during the loop; the next pass picks those up.
        std::vector<Transform*> roots = Active().roots();
        for (Transform* root : roots)
            Object::DestroyImmediate(root->gameObject());
    }
    // Assigning deletes the old Scene, so references to it end here.
    s.active = std::make_unique<Scene>(name, s.nextHandle++);
    if (builder)
        InvokeGuarded(builder);
    // A copy lets handlers add or remove handlers: one added now first hears the next load, one
    // removed now still runs this time.
    auto handlers = s.loadedHandlers;
    for (auto& entry : handlers)
        InvokeGuarded([&] { entry.second(*s.active); });
}

void SceneManager::Reset()
{
    State& s = S();
    s.builders.clear();
    s.loadPending = false;
    s.pendingName.clear();
    s.pendingBuilder = nullptr;
    s.loadedHandlers.clear();
    // A scene with roots is kept, because its transforms hold raw pointers to it. The handle
    // counters are not rewound, so old ids are not handed out again.
    if (Active().rootCount() == 0)
        s.active = std::make_unique<Scene>("Untitled", s.nextHandle++);
}

} // namespace Engine
