#pragma once
// Level scenes and the per-level turn table. The configured scenes come from a text asset chosen by the A/B test
// "test_background" (group 2 "scene_config_a", 3 "scene_config_b", else "scene_config"); past the last configured
// band, bands of 50 levels are made on scenes not yet shown, then on the replay cycle. The current scene, the
// scenes shown so far and the replay position are saved encrypted.
//
// Decisions:
// - A made band always holds the level it was made for: its start is the last band's end plus a whole number of
//   bands, rounded down so that the level falls inside (a level exactly 50 past the last band gets the band that
//   ends at it, not the one that starts at it).
// - Queries before Init has read the scene list (or after it failed) get the saved current scene, else a fallback
//   scene on the picture "scene_bg1" for that one level; nothing is made or saved then, and the turn table is empty.
// - Init throws when an asset is missing or is not the expected JSON, after an error line naming it; what it has
//   read by then stays.
// Main thread only.
#include "Engine/Tasks/Task.h"
#include "GameScripts/Model/SceneInfo.h"
#include "LumoFramework/Scripts/Framework/SingletonModule/TMonoSingleton.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Lumo
{
class ResLoader;
}

class ConfigMgr : public Lumo::TMonoSingleton<ConfigMgr>
{
public:
    static constexpr int SceneIntervalLevel = 50;

    Engine::Task<> Init();
    SceneInfo GetSceneInfo(int level);
    bool CheckToNextScene(int level);
    int GetTurnCount(int level) const;
    void FixUsedScenes();

private:
    using ScenePtr = std::shared_ptr<SceneInfo>;

    static std::string SceneConfigName();
    std::string LoadText(const std::string& name);
    void LoadScenes();
    void LoadTurnConfig();
    ScenePtr CreateSceneInfo(int level);
    ScenePtr PickSceneForBand(int k);
    void UpdateCurrentSceneInfo();

    std::shared_ptr<Lumo::ResLoader> _res;
    std::vector<ScenePtr> _scenes;
    ScenePtr _lastSceneInfo;
    std::vector<ScenePtr> _unUsedSceneList;
    ScenePtr _currentSceneInfo;
    std::map<int, int> _turnConfig;
};
