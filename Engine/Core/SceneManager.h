#pragma once
// Scenes: one active scene plus the scene of objects kept with DontDestroyOnLoad.
// A scene is built by a factory registered under its name (or passed to LoadScene). LoadScene is deferred to the
// end of the frame, after deferred destruction: every root of the active scene is destroyed at once (OnDisable,
// OnDestroy), a new active scene takes its place, its factory runs (guarded), then the sceneLoaded handlers.
// A load asked outside a frame happens at the end of the next Step. The last request of a frame wins.
#include "Engine/Core/Scene.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine
{

class SceneManager
{
public:
    using Builder = std::function<void()>;
    using LoadedHandler = std::function<void(Scene&)>;

    static Scene& GetActiveScene();
    static Scene& dontDestroyOnLoadScene();
    // Active scene first, then the DontDestroyOnLoad scene.
    static std::vector<Scene*> loadedScenes();

    static void RegisterScene(const std::string& name, Builder builder);
    static void LoadScene(const std::string& name);
    static void LoadScene(const std::string& name, Builder builder);
    static bool isLoadPending();

    static int AddSceneLoaded(LoadedHandler handler);
    static void RemoveSceneLoaded(int id);

    static void MoveToDontDestroyOnLoad(Transform* root);
    // Called by Player at the end of the frame and by World::Reset.
    static void ProcessPendingLoad();
    static void Reset();
};

} // namespace Engine
