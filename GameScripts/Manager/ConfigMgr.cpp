/*
 * Turns a level number into the scene it is played on and into a turn count. Init fills the two
 * tables one frame apart. GetSceneInfo then answers from the current scene until the level passes
 * its end, else from the configured bands, else by making a band. A change of scene is written to
 * the player prefs at once, so a later run resumes from it. The scene lists and the current scene
 * share the same objects through ScenePtr.
 */
#include "GameScripts/Manager/ConfigMgr.h"

#include "Engine/Resources/TextAsset.h"
#include "Engine/Tasks/Tasks.h"
#include "GameScripts/ABTest/ABTestMgr.h"
#include "GameScripts/Data/Constants.h"
#include "GameScripts/Utilities/CPlayerPrefs.h"
#include "LumoFramework/Scripts/Framework/DebugModule/Log.h"
#include "LumoFramework/Scripts/Framework/ResModule/ResLoader.h"
#include "LumoFramework/Scripts/Tools/InvariantNumber.h"

#include <algorithm>
#include <stdexcept>

namespace
{

// Nothing saved and unreadable text both give an empty list, so every configured scene then counts
// as not yet shown.
std::vector<int> LoadUsedScenes()
{
    const std::string saved = CPlayerPrefs::GetString(Constants::KEY_USER_USED_SCENE);
    if (saved.empty())
        return {};
    return Lumo::JsonHelper::ToObject<std::vector<int>>(saved).value_or(std::vector<int>{});
}

bool Contains(const std::vector<int>& list, int value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Floor division, so that a band start computed from it never lies above the level.
int FloorDiv(int a, int b)
{
    const int q = a / b;
    // Integer division truncates towards zero, so -1 / 50 gives 0; with a remainder and differing
    // signs one is taken off, giving -1. Exact results such as -100 / 50 = -2 stay as they are.
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

} // namespace

Engine::Task<> ConfigMgr::Init()
{
    if (_res)
        _res->Recycle2Cache();
    _res = Lumo::ResLoader::Allocate("ConfigMgr");
    LoadScenes();
    // During this frame the scenes already answer while the turn table still has its old content.
    co_await Engine::Tasks::NextFrame();
    LoadTurnConfig();
    co_await Engine::Tasks::NextFrame();
}

std::string ConfigMgr::SceneConfigName()
{
    switch (ABTestMgr::S()->GetABTestGroup("test_background"))
    {
    case 2:
        return "scene_config_a";
    case 3:
        return "scene_config_b";
    default:
        return "scene_config";
    }
}

std::string ConfigMgr::LoadText(const std::string& name)
{
    // The cast gives null for an absent asset and for one of another type, so both end in the
    // exception below. Init must have allocated _res before this runs.
    auto* asset = dynamic_cast<Engine::TextAsset*>(_res->LoadSync(name));
    if (!asset)
    {
        Lumo::Log::e("[ConfigMgr] no text asset " + name);
        throw std::runtime_error("missing configuration asset " + name);
    }
    return std::string(asset->text());
}

void ConfigMgr::LoadScenes()
{
    const std::string name = SceneConfigName();
    std::optional<std::vector<SceneInfo>> list = Lumo::JsonHelper::ToObject<std::vector<SceneInfo>>(LoadText(name));
    if (!list || list->empty())
    {
        Lumo::Log::e("[ConfigMgr] " + name + " is not a list of scenes");
        throw std::runtime_error("unreadable scene list " + name);
    }
    std::vector<ScenePtr> scenes;
    for (SceneInfo& scene : *list)
        scenes.push_back(std::make_shared<SceneInfo>(std::move(scene)));
    // Ordered by band start, so that back() is the last band; its end anchors the made bands and
    // its index limits the replay cycle. Scenes with equal starts keep their file order, and the
    // lookup takes the first match.
    std::stable_sort(scenes.begin(), scenes.end(), [](const ScenePtr& a, const ScenePtr& b) { return a->lv < b->lv; });
    _scenes = std::move(scenes);
    _lastSceneInfo = _scenes.back();
    const std::vector<int> used = LoadUsedScenes();
    _unUsedSceneList.clear();
    for (const ScenePtr& scene : _scenes)
        if (!Contains(used, scene->index))
            _unUsedSceneList.push_back(scene);
}

void ConfigMgr::LoadTurnConfig()
{
    const std::string text = LoadText("turn_config");
    std::optional<Lumo::ordered_json> parsed = Lumo::JsonHelper::ToObject(text);
    // A JSON null is accepted and means an empty turn table.
    if (!parsed || !(parsed->is_object() || parsed->is_null()))
    {
        Lumo::Log::e("[ConfigMgr] turn_config is not an object of level counts");
        throw std::runtime_error("unreadable turn_config");
    }
    _turnConfig.clear();
    if (parsed->is_null())
        return;
    for (const auto& [key, value] : parsed->items())
    {
        const std::optional<int> level = Lumo::InvariantNumber::Parse<int>(key);
        // One bad entry costs only itself: it is logged and the rest of the table is still read.
        if (!level || !value.is_number_integer())
        {
            Lumo::Log::w("[ConfigMgr] turn_config entry skipped: " + key);
            continue;
        }
        _turnConfig[*level] = value.get<int>();
    }
}

SceneInfo ConfigMgr::GetSceneInfo(int level)
{
    if (!_currentSceneInfo)
    {
        const std::string saved = CPlayerPrefs::GetString(Constants::KEY_USER_SCENE_INFO);
        if (!saved.empty())
            if (std::optional<SceneInfo> scene = Lumo::JsonHelper::ToObject<SceneInfo>(saved))
                _currentSceneInfo = std::make_shared<SceneInfo>(std::move(*scene));
    }
    // Only the end is compared. With a band ending at 100, level 100 keeps the scene and level 101
    // moves on.
    if (_currentSceneInfo && _currentSceneInfo->to >= level)
        return *_currentSceneInfo;
    if (_scenes.empty())
    {
        if (_currentSceneInfo)
            return *_currentSceneInfo;
        SceneInfo fallback;
        // The band holds this one level, so CheckToNextScene answers true for it.
        fallback.lv = level - 1;
        fallback.to = level;
        fallback.sc = "scene_bg1";
        return fallback;
    }
    // A band excludes its start and includes its end: lv 0 and to 50 hold levels 1 to 50.
    auto configured = std::find_if(_scenes.begin(), _scenes.end(),
                                   [level](const ScenePtr& scene) { return scene->lv < level && level <= scene->to; });
    if (configured != _scenes.end())
    {
        _currentSceneInfo = *configured;
        // Compares pointers, which works because both lists hold the same objects. Without it
        // PickSceneForBand could hand out this scene again as unused.
        std::erase(_unUsedSceneList, _currentSceneInfo);
    }
    else
        _currentSceneInfo = CreateSceneInfo(level);
    UpdateCurrentSceneInfo();
    return *_currentSceneInfo;
}

bool ConfigMgr::CheckToNextScene(int level)
{
    // Asking can itself move the current scene and save it, as GetSceneInfo does.
    return level == GetSceneInfo(level).to;
}

int ConfigMgr::GetTurnCount(int level) const
{
    auto found = _turnConfig.find(level);
    return found == _turnConfig.end() ? 0 : found->second;
}

void ConfigMgr::FixUsedScenes()
{
    // Marks all configured scenes as shown, so that bands made from now on come from the replay
    // cycle.
    std::vector<int> used = LoadUsedScenes();
    for (const ScenePtr& scene : _scenes)
        if (!Contains(used, scene->index))
            used.push_back(scene->index);
    CPlayerPrefs::SetString(Constants::KEY_USER_USED_SCENE, Lumo::JsonHelper::ToJson(used));
    _unUsedSceneList.clear();
}

ConfigMgr::ScenePtr ConfigMgr::CreateSceneInfo(int level)
{
    const int lastTo = _lastSceneInfo->to;
    // The -1 keeps a band's end inside it. With the last band ending at 200, level 250 gives 49 /
    // 50 = 0 and the band 200 to 250, while level 251 gives 1 and 250 to 300. Level 180 in a gap
    // gives -1 and 150 to 200.
    const int k = FloorDiv(level - lastTo - 1, SceneIntervalLevel);
    ScenePtr scene = PickSceneForBand(k);
    scene->lv = lastTo + SceneIntervalLevel * k;
    scene->to = scene->lv + SceneIntervalLevel;
    return scene;
}

ConfigMgr::ScenePtr ConfigMgr::PickSceneForBand(int k)
{
    if (!_unUsedSceneList.empty())
    {
        ScenePtr scene = _unUsedSceneList.front();
        _unUsedSceneList.erase(_unUsedSceneList.begin());
        return scene;
    }
    // The saved id is the one used last, so the cycle runs from 1 to the last scene's index and
    // starts over.
    int id = CPlayerPrefs::GetInt(Constants::KEY_USER_REPLAY_SCENE, 0) + 1;
    if (id > _lastSceneInfo->index)
        id = 1;
    CPlayerPrefs::SetInt(Constants::KEY_USER_REPLAY_SCENE, id);
    auto found =
        std::find_if(_scenes.begin(), _scenes.end(), [id](const ScenePtr& scene) { return scene->index == id; });
    if (found != _scenes.end())
        return *found;
    const int size = static_cast<int>(_scenes.size());
    // No scene has this id, so the band number chooses by position. The double remainder keeps it
    // in range for negative k: -1 with 4 scenes gives 3.
    return _scenes[static_cast<size_t>(((k % size) + size) % size)];
}

void ConfigMgr::UpdateCurrentSceneInfo()
{
    std::vector<int> used = LoadUsedScenes();
    if (!Contains(used, _currentSceneInfo->index))
    {
        used.push_back(_currentSceneInfo->index);
        CPlayerPrefs::SetString(Constants::KEY_USER_USED_SCENE, Lumo::JsonHelper::ToJson(used));
    }
    CPlayerPrefs::SetString(Constants::KEY_USER_SCENE_INFO, Lumo::JsonHelper::ToJson(*_currentSceneInfo));
}
