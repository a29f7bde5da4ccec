/*
 * Chooses, loads and deals the current level and keeps the state of the attempt at it.
 * LoadLevelData reads the level numbers from SaveData and fills _info from the saved copy, a guide
 * file or a packaged file; GetLevelInfo then gives faces to its slots using the seed that the
 * attempt points to. The attempt lives in _cache, belongs to _level and is written back after each
 * change by the update methods. Progress is saved before loading, while _level keeps its value
 * until Init, UpdateGameLevel or a debug jump sets it.
 */
#include "GameScripts/Manager/LevelMgr.h"

#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Resources/TextAsset.h"
#include "Engine/Tasks/Tasks.h"
#include "GameScripts/ABTest/ABTestMgr.h"
#include "GameScripts/Data/AdJustEvent.h"
#include "GameScripts/Data/Constants.h"
#include "GameScripts/Data/SaveData.h"
#include "GameScripts/Helper/EventHelper.h"
#include "GameScripts/Utilities/CPlayerPrefs.h"
#include "GameScripts/Utilities/CryptoUtility.h"
#include "GameScripts/Utilities/GameUtilities.h"
#include "GameScripts/Utilities/LevelCheck.h"
#include "GameScripts/Utilities/LevelFaces.h"
#include "GameScripts/Utilities/TimeUtilities.h"
#include "LumoFramework/Scripts/Framework/DebugModule/Log.h"
#include "LumoFramework/Scripts/Framework/ResModule/ResLoader.h"
#include "LumoFramework/Scripts/Tools/CustomExtensions.h"
#include "LumoFramework/Scripts/Tools/JsonHelper.h"
#include "LumoFramework/Scripts/Tools/RandomHelper.h"

#include <algorithm>
#include <map>

namespace MainGame::Manager
{

using GameScripts::Core::Utilities::LevelCheck;
using GameScripts::Core::Utilities::TimeUtilities;
using namespace GameScripts::Model;

namespace
{

constexpr const char* kLevelTest = "TEST_1_52_Level_V3";
// Up to this level LoadLevelInfo may take a test group's file; from 53 on it uses the plain name.
constexpr int kLastVariantLevel = 52;

// The attribution token of each level milestone (the AdJustEvent constant of the same name).
const std::map<std::string, const char*>& MilestoneTokens()
{
    static const std::map<std::string, const char*> tokens = {
        {"Pass_Level_5", AdJustEvent::Pass_Level_5},
        {"Pass_Level_10", AdJustEvent::Pass_Level_10},
        {"Pass_Level_15", AdJustEvent::Pass_Level_15},
        {"Pass_Level_20", AdJustEvent::Pass_Level_20},
        {"Pass_Level_30", AdJustEvent::Pass_Level_30},
        {"Pass_ThreeDay_Level_20", AdJustEvent::Pass_ThreeDay_Level_20},
        {"User_pass_level_30", AdJustEvent::User_pass_level_30},
        {"User_pass_level_50", AdJustEvent::User_pass_level_50},
        {"User_pass_level_100", AdJustEvent::User_pass_level_100},
        {"User_pass_level_150", AdJustEvent::User_pass_level_150},
        {"User_pass_level_200", AdJustEvent::User_pass_level_200},
        {"User_pass_level_300", AdJustEvent::User_pass_level_300},
        {"User_pass_level_400", AdJustEvent::User_pass_level_400},
        {"User_pass_level_500", AdJustEvent::User_pass_level_500},
        {"User_pass_level_600", AdJustEvent::User_pass_level_600},
    };
    return tokens;
}

void ReportMilestone(const std::string& event)
{
    auto token = MilestoneTokens().find(event);
    // The lookup goes by name, so a new milestone needs an entry in the table above as well. An
    // event without one is still logged, but with no attribution token.
    EventHelper::LogIncreaseEvent(event, token != MilestoneTokens().end() ? token->second : "");
}

} // namespace

// Only the loader and the level numbers are ready after this; _info stays empty until Init.
void LevelMgr::OnSingletonInit()
{
    TMonoSingleton::OnSingletonInit();
    _loader = Lumo::ResLoader::Allocate("Level");
    _level = SaveData::GameLevel();
    _guideLevel = SaveData::GuideLevel();
}

void LevelMgr::Init()
{
    _level = SaveData::GameLevel();
    _guideLevel = SaveData::GuideLevel();
    LoadLevelData();
}

// Refreshes the numbers and the attempt but leaves _info alone. The numbers come first because
// InitLevelCache compares the attempt with _level.
int LevelMgr::UpdateGameLevel()
{
    _level = SaveData::GameLevel();
    _guideLevel = SaveData::GuideLevel();
    InitLevelCache();
    return _level;
}

const LevelCache& LevelMgr::LevelCache() const
{
    // A static object keeps the returned reference valid while there is no attempt. The type is
    // written in full because the method LevelCache hides its name inside the class.
    static const GameScripts::Model::LevelCache kNone;
    return _cache ? *_cache : kNone;
}

bool LevelMgr::IsGuideLevel() const
{
    return _level == 1 && (_guideLevel == 1 || _guideLevel == 2);
}

int LevelMgr::GetMaxScore() const
{
    if (_info.count < 2)
        return 0;
    int score = 0;
    // Adds up one unbroken combo with a step for each pair: 6 tiles give combos 1, 2 and 3. An odd
    // tile adds nothing.
    for (int combo = 1; combo <= _info.count / 2; ++combo)
        score += GameScripts::Core::Utilities::GameUtilities::GetAddScore(false, combo);
    return score;
}

int LevelMgr::GetSeedIndex() const
{
    return _info.seeds.empty() ? 0 : LevelCache().seed;
}

int LevelMgr::GetSeed() const
{
    if (_info.seeds.empty())
        return 0;
    // The attempt's seed is a counter that grows with each restart, so it is wrapped here: with 3
    // entries, counter 4 uses entry 1. GetSeedIndex returns it unwrapped.
    return _info.seeds[static_cast<size_t>(LevelCache().seed) % _info.seeds.size()].seed;
}

// Deals into _info.layers and returns a copy. Faces and face-down flags are overwritten on each
// deal, so calling again gives a new random deal of the same seed entry.
LevelLayers LevelMgr::GetLevelInfo(int backCount)
{
    // Guide boards are returned just as their file lays them out.
    if (_level == 1 && _guideLevel >= 1)
        return _info.layers;
    if (_info.seeds.empty())
    {
        Lumo::Log::e("[LevelMgr] level " + std::to_string(_level) + " has no seed entry to deal");
        return _info.layers;
    }
    const LevelSeed& seed = _info.seeds[static_cast<size_t>(Cache().seed) % _info.seeds.size()];
    const std::vector<int> colors = GetColors(static_cast<int>(seed.groups.size()));
    _colors = static_cast<int>(seed.groups.size());
    std::map<int, int> faceOf;
    size_t next = 0;
    // Each group gets one face. If fewer faces than groups came back, the remaining groups get
    // face 0.
    for (const auto& [key, value] : seed.groups)
        faceOf[key] = next < colors.size() ? colors[next++] : 0;

    int maxLayer = 0;
    size_t slot = 0;
    for (auto& [key, list] : _info.layers)
    {
        maxLayer = std::max(maxLayer, key);
        for (LevelLayer& layer : list)
        {
            // The ids follow the slots in the order of this loop. With ids 2, 1, 2 and faces 14
            // for group 2 and 7 for group 1, the slots get 14, 7, 14. A slot beyond the ids, or an
            // id without a group, gets 0.
            layer.group = slot < seed.ids.size() ? faceOf[seed.ids[slot]] : 0;
            layer.back = false;
            ++slot;
        }
    }
    // Has to follow the loop, which clears the flags that this call sets.
    AddBackMahjong(_info.layers, backCount);
    // Guide tiles appear only on the first seed and until CleanGuideLayer has set guide for this
    // attempt.
    if (Cache().seed == 0 && !Cache().guide)
    {
        if (_level == Constants::GuideLevel4)
            return FixedGuideLevel4Easy(maxLayer);
        if (_level == Constants::GuideLevel8)
            return FixedGuideLevel8Easy(maxLayer);
    }
    return _info.layers;
}

std::vector<int> LevelMgr::GetColors(int count) const
{
    std::vector<int> faces = GameScripts::Core::Utilities::LevelFaces::FacesAt(_level);
    // Cut to size before shuffling, so chance decides which group gets which face but not which
    // faces take part. A negative count becomes 0, and the list is never lengthened.
    faces.resize(std::min(faces.size(), static_cast<size_t>(std::max(count, 0))));
    return Lumo::CustomExtensions::Shuffle(faces);
}

void LevelMgr::AddBackMahjong(LevelLayers& layers, int count)
{
    const int slots = _info.SlotCount();
    // At least one slot stays face up. Without the limit, a count above the number of slots would
    // keep the loop below running forever.
    if (count >= slots)
    {
        Lumo::Log::e("[LevelMgr] " + std::to_string(count) + " face-down tiles asked for " + std::to_string(slots) +
                     " slots");
        count = std::max(slots - 1, 0);
    }
    for (int placed = 0; placed < count;)
    {
        // Draws a layer first and then a slot in it, so a slot in a small layer is turned more
        // often than one in a large layer. A missing key, an empty layer or a slot already turned
        // is drawn again without counting, which leaves exactly count different slots turned.
        auto layer = layers.find(Engine::Random::Range(0, static_cast<int>(layers.size())));
        if (layer == layers.end() || layer->second.empty())
            continue;
        LevelLayer& slot =
            layer->second[static_cast<size_t>(Lumo::RandomHelper::Range(0, static_cast<int>(layer->second.size())))];
        if (slot.back)
            continue;
        slot.back = true;
        ++placed;
    }
}

// Puts the guide slots on a new layer above the highest one: max 3 gives layer 4. They go into a
// copy, so _info stays free of them. The layer number is noted in the attempt here but not yet
// saved.
LevelLayers LevelMgr::WithGuideLayer(int max, const std::vector<LevelLayer>& slots)
{
    Cache().guideLayer = max + 1;
    LevelLayers layers = _info.layers;
    layers[max + 1] = slots;
    return layers;
}

// This and the next three differ only in the slots they pass on; GetLevelInfo uses the two Easy
// ones.
LevelLayers LevelMgr::FixedGuideLevel4Easy(int max)
{
    return WithGuideLayer(max,
                          {LevelLayer(6, 1, 360), LevelLayer(6, 3, 361), LevelLayer(6, 7, 362), LevelLayer(6, 9, 363)});
}

LevelLayers LevelMgr::FixedGuideLevel8Easy(int max)
{
    return WithGuideLayer(max,
                          {LevelLayer(2, 1, 350), LevelLayer(2, 3, 351), LevelLayer(2, 7, 352), LevelLayer(2, 9, 353)});
}

LevelLayers LevelMgr::FixedGuideLevel4(int max)
{
    return WithGuideLayer(max,
                          {LevelLayer(2, 2, 360), LevelLayer(2, 4, 361), LevelLayer(2, 6, 362), LevelLayer(2, 8, 363)});
}

LevelLayers LevelMgr::FixedGuideLevel8(int max)
{
    return WithGuideLayer(max,
                          {LevelLayer(8, 1, 350), LevelLayer(8, 3, 351), LevelLayer(8, 7, 352), LevelLayer(8, 9, 353)});
}

void LevelMgr::UpdateAndLoadNextLevel()
{
    // Level 1 is passed up to three times: guide step 1 leads to step 2, step 2 to the plain level
    // 1, and that to level 2.
    if (_level != 1)
        SaveData::SetGameLevel(_level + 1);
    else if (_guideLevel == 0)
        SaveData::SetGameLevel(2);
    else if (_guideLevel == 1)
        SaveData::SetGuideLevel(2);
    else
    {
        SaveData::SetGuideLevel(0);
        SaveData::SetGameLevel(1);
    }
    // _level still holds the level just passed, because only the saved numbers moved on.
    LogPassedLevel(_level);
    LoadLevelData();
}

// Depends on its arguments alone. Level 20 on the first day with installDays 0 gives Pass_Level_20
// and Pass_ThreeDay_Level_20; level 30 gives Pass_Level_30 and User_pass_level_30.
std::vector<std::string> LevelMgr::PassedLevelEvents(int level, bool firstDay, int installDays)
{
    std::vector<std::string> events;
    if (firstDay && (level == 5 || level == 10 || level == 15 || level == 20 || level == 30))
        events.push_back("Pass_Level_" + std::to_string(level));
    // A negative number of days gives no event.
    if (installDays >= 0 && installDays <= 2 && level == 20)
        events.emplace_back("Pass_ThreeDay_Level_20");
    static constexpr int kMilestones[] = {30, 50, 100, 150, 200, 300, 400, 500, 600};
    if (std::find(std::begin(kMilestones), std::end(kMilestones), level) != std::end(kMilestones))
        events.push_back("User_pass_level_" + std::to_string(level));
    return events;
}

void LevelMgr::LogPassedLevel(int level)
{
    for (const std::string& event : PassedLevelEvents(level, TimeUtilities::IsFirstDay(), TimeUtilities::InstallDays()))
        ReportMilestone(event);
}

void LevelMgr::LoadLevelData()
{
    const int level = SaveData::GameLevel();
    const int guideLevel = SaveData::GuideLevel();
    // The saved copy comes first so that loading the same level again keeps its board.
    // GetRealLevel below moves the replay position or uses up a noted level, so it should run only
    // when a new choice is needed.
    if (!LoadLastLevel(level, guideLevel) && !LoadGuideLevel(level))
    {
        const int real = GetRealLevel(level);
        // Differs only past MaxConfigLevel, where another level's file stands in. The number is
        // noted so that GetRealLevel can hand it out once MaxConfigLevel covers it.
        if (real != level)
            AddNotPlayedLevel(level);
        LoadLevelInfo(level, real);
    }
    InitLevelCache();
    UpdateLastLevel();
}

bool LevelMgr::LoadLastLevel(int level, int guideLevel)
{
    const std::string text = CPlayerPrefs::GetString(Constants::KEY_USER_LAST_LEVEL, "");
    if (text.empty())
        return false;
    std::optional<GameScripts::Model::LevelInfo> info = Lumo::JsonHelper::ToObject<GameScripts::Model::LevelInfo>(text);
    // A copy from another level or guide step is simply out of date, so it is passed over without
    // an error line.
    if (!info || info->level != level || info->guideLevel != guideLevel)
        return false;
    if (std::string reason = LevelCheck::CheckLevel(*info, level); !reason.empty())
    {
        Lumo::Log::e("[LevelMgr] saved level " + std::to_string(level) + " rejected (" + reason +
                     "), reading the packaged file");
        return false;
    }
    // Counted again from the slots, so the saved number is not relied on.
    info->count = info->SlotCount();
    _info = std::move(*info);
    return true;
}

void LevelMgr::UpdateLastLevel()
{
    CPlayerPrefs::SetString(Constants::KEY_USER_LAST_LEVEL, Lumo::JsonHelper::ToJson(_info));
}

// Gives nothing for an empty name, an absent asset, one that is not text, or content that cannot
// be decrypted or parsed.
std::optional<GameScripts::Model::LevelInfo> LevelMgr::LoadLevelInfo(const std::string& fileName)
{
    if (fileName.empty())
        return std::nullopt;
    auto* asset = dynamic_cast<Engine::TextAsset*>(_loader->LoadSync(fileName));
    if (!asset)
        return std::nullopt;
    return DecryptLevelData(asset->bytes());
}

std::optional<GameScripts::Model::LevelInfo> LevelMgr::DecryptLevelData(std::span<const std::uint8_t> bytes)
{
    std::optional<std::string> json =
        CryptoUtility::DecryptLevel(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    if (!json)
        return std::nullopt;
    std::optional<GameScripts::Model::LevelInfo> info =
        Lumo::JsonHelper::ToObject<GameScripts::Model::LevelInfo>(*json);
    if (info)
        info->count = info->SlotCount();
    return info;
}

std::optional<GameScripts::Model::LevelInfo> LevelMgr::LoadCheckedLevel(const std::string& fileName, int level)
{
    std::optional<GameScripts::Model::LevelInfo> info = LoadLevelInfo(fileName);
    if (!info)
        return std::nullopt;
    // Checked against the level being played, which past MaxConfigLevel is not the number in the
    // file name.
    if (std::string reason = LevelCheck::CheckLevel(*info, level); !reason.empty())
    {
        Lumo::Log::e("[LevelMgr] level file " + fileName + " rejected: " + reason);
        return std::nullopt;
    }
    return info;
}

void LevelMgr::LoadLevelInfo(int level, int real)
{
    const std::string plain = "level" + std::to_string(real);
    std::string fileName = plain;
    if (level <= kLastVariantLevel)
    {
        const int group = ABTestMgr::S()->GetABTestGroup(kLevelTest);
        if (group == 2)
            fileName = "TEST_1_52_Level_New_level" + std::to_string(real);
        else if (group == 3)
            fileName = "TEST_1_52_Level_Time_V3_level" + std::to_string(real);
    }
    std::optional<GameScripts::Model::LevelInfo> info = LoadCheckedLevel(fileName, level);
    // A test file that is absent or rejected falls back to the plain file, so a test group still
    // gets a board.
    if (!info && fileName != plain)
        info = LoadCheckedLevel(plain, level);
    // If neither file is usable the level is empty but still numbered, and GetLevelInfo then logs
    // that there is no seed entry. LoadLastLevel later compares level and guideLevel to recognise
    // the saved copy.
    _info = info.value_or(GameScripts::Model::LevelInfo{});
    _info.level = level;
    _info.real = real;
    _info.guideLevel = 0;
}

// True means that the player is in a guide step, not that the file was usable; an unusable file
// leaves an empty level.
bool LevelMgr::LoadGuideLevel(int level)
{
    if (level != 1)
        return false;
    _guideLevel = SaveData::GuideLevel();
    if (_guideLevel == 0)
        return false;
    std::optional<GameScripts::Model::LevelInfo> info =
        LoadCheckedLevel("new_guide_level_" + std::to_string(_guideLevel), 1);
    _info = info.value_or(GameScripts::Model::LevelInfo{});
    _info.level = 1;
    _info.guideLevel = _guideLevel;
    return true;
}

// Maps a level past MaxConfigLevel to one that has a file: first the oldest noted level now in
// range, else the next one in the replay loop. Either way saved state changes, so two calls for
// one level can give different results.
int LevelMgr::GetRealLevel(int level)
{
    if (level <= MaxConfigLevel)
        return level;
    std::vector<int> notPlayed = GetAllNotPlayedLevels();
    if (!notPlayed.empty() && notPlayed.front() <= MaxConfigLevel)
    {
        const int real = notPlayed.front();
        notPlayed.erase(notPlayed.begin());
        SaveNotPlayedLevels(notPlayed);
        return real;
    }
    int position = SaveData::GameRePlayLevel();
    // The saved position is the one to play next. After MaxConfigLevel has been played it is one
    // too high, and the loop begins again at LoopStartLevel.
    if (position <= LoopStartLevel || position > MaxConfigLevel)
        position = LoopStartLevel;
    SaveData::SetGameRePlayLevel(position + 1);
    return position;
}

std::vector<int> LevelMgr::GetAllNotPlayedLevels() const
{
    const std::string text = CPlayerPrefs::GetString(Constants::KEY_USER_NOT_PLAYED_LEVELS, "");
    if (text.empty())
        return {};
    return Lumo::JsonHelper::ToObject<std::vector<int>>(text).value_or(std::vector<int>{});
}

void LevelMgr::SaveNotPlayedLevels(const std::vector<int>& levels)
{
    CPlayerPrefs::SetString(Constants::KEY_USER_NOT_PLAYED_LEVELS, Lumo::JsonHelper::ToJson(levels));
}

void LevelMgr::AddNotPlayedLevel(int level)
{
    std::vector<int> levels = GetAllNotPlayedLevels();
    // A level noted before keeps its place in the queue.
    if (std::find(levels.begin(), levels.end(), level) != levels.end())
        return;
    levels.push_back(level);
    while (static_cast<int>(levels.size()) > NotPlayedCap)
    {
        // Over the cap, the oldest level without a file goes first. Levels that can already be
        // played are dropped only when no such level is left.
        auto past = std::find_if(levels.begin(), levels.end(), [](int n) { return n > MaxConfigLevel; });
        levels.erase(past == levels.end() ? levels.begin() : past);
    }
    SaveNotPlayedLevels(levels);
}

void LevelMgr::RemoveNotPlayedLevel(int level)
{
    std::vector<int> levels = GetAllNotPlayedLevels();
    auto it = std::find(levels.begin(), levels.end(), level);
    if (it == levels.end())
        return;
    levels.erase(it);
    SaveNotPlayedLevels(levels);
}

// Makes or restores the attempt when there is none, so callers can change the result directly.
// They must call SaveLevelCache for the change to last.
GameScripts::Model::LevelCache& LevelMgr::Cache()
{
    if (!_cache)
        InitLevelCache();
    return *_cache;
}

const GameScripts::Model::LevelCache& LevelMgr::InitLevelCache()
{
    // The level test is what ends an attempt: once _level has changed, the old one no longer
    // matches and a saved or new one replaces it.
    if (_cache && _cache->level == _level)
        return *_cache;
    const std::string text = CPlayerPrefs::GetString(Constants::KEY_USER_LEVEL_CACHE, "");
    if (!text.empty())
    {
        std::optional<GameScripts::Model::LevelCache> saved =
            Lumo::JsonHelper::ToObject<GameScripts::Model::LevelCache>(text);
        const std::string reason = saved ? LevelCheck::CheckLevelCache(*saved) : "unreadable";
        if (!reason.empty())
            Lumo::Log::e("[LevelMgr] saved attempt rejected (" + reason + "), starting a new one");
        else
        {
            _cache = saved;
            if (_cache->level == _level)
                return *_cache;
        }
    }
    GameScripts::Model::LevelCache fresh;
    fresh.level = _level;
    _cache = fresh;
    // Saved at once, which overwrites the stored attempt of any other level.
    SaveLevelCache();
    return *_cache;
}

void LevelMgr::SaveLevelCache()
{
    if (!_cache)
    {
        CPlayerPrefs::DeleteKey(Constants::KEY_USER_LEVEL_CACHE);
        return;
    }
    CPlayerPrefs::SetString(Constants::KEY_USER_LEVEL_CACHE, Lumo::JsonHelper::ToJson(*_cache));
}

// Clears the counters of the attempt but keeps seed, guide and guideLayer, so a restart plays the
// seed that UpdateRestart chose.
void LevelMgr::CreateGame()
{
    GameScripts::Model::LevelCache& cache = Cache();
    cache.time = 0.0f;
    cache.score = 0;
    cache.shuffle = 0;
    cache.hint = 0;
    SaveLevelCache();
}

void LevelMgr::UpdateScore(int score)
{
    Cache().score = score;
    SaveLevelCache();
}

// Adds the length of one frame, so it has to be called once per frame while time is running.
void LevelMgr::UpdatePlayedTime()
{
    Cache().time += Engine::Time::deltaTime();
    SaveLevelCache();
}

void LevelMgr::UseShuffle()
{
    Cache().shuffle += 1;
    SaveLevelCache();
}

void LevelMgr::UseHint()
{
    Cache().hint += 1;
    SaveLevelCache();
}

void LevelMgr::UpdateRestart()
{
    // Selects the next seed entry for the coming deal. It also ends the guide tiles, which need
    // seed 0.
    Cache().seed += 1;
    SaveLevelCache();
}

void LevelMgr::CleanGuideLayer()
{
    Cache().guideLayer = -1;
    // Stops GetLevelInfo from adding the guide tiles again in this attempt.
    Cache().guide = true;
    SaveLevelCache();
}

// The board in play has its own key, apart from the attempt. No board, an unreadable one and a
// rejected one all give nothing, and the caller deals anew.
std::optional<BoardCache> LevelMgr::GetLeveCache() const
{
    const std::string text = CPlayerPrefs::GetString(Constants::KEY_BOARD_PLAYED_CACHE, "");
    if (text.empty())
        return std::nullopt;
    std::optional<BoardCache> board = Lumo::JsonHelper::ToObject<BoardCache>(text);
    const std::string reason = board ? LevelCheck::CheckBoardCache(*board) : "unreadable";
    if (!reason.empty())
    {
        Lumo::Log::e("[LevelMgr] saved board rejected (" + reason + "), dealing a new one");
        return std::nullopt;
    }
    return board;
}

// A null pointer means that there is no board to keep, and removes the saved one.
void LevelMgr::UpdateLevelCache(const BoardCache* cache)
{
    if (!cache)
    {
        CleanLevelCache();
        return;
    }
    CPlayerPrefs::SetString(Constants::KEY_BOARD_PLAYED_CACHE, Lumo::JsonHelper::ToJson(*cache));
}

void LevelMgr::CleanLevelCache()
{
    CPlayerPrefs::DeleteKey(Constants::KEY_BOARD_PLAYED_CACHE);
}

Engine::Task<> LevelMgr::DebugUpdateToLevel(int level)
{
    _level = std::max(level, 1);
    // LoadLevelData takes the level from SaveData, so it must be stored before loading. Setting
    // _level too makes the attempt start over for the new level.
    SaveData::SetGameLevel(_level);
    co_await Engine::Tasks::NextFrame();
    LoadLevelData();
    co_await Engine::Tasks::NextFrame();
}

Engine::Task<> LevelMgr::DebugUpdateToNextLevel()
{
    _level += 1;
    SaveData::SetGameLevel(_level);
    co_await Engine::Tasks::NextFrame();
    LoadLevelData();
}

Engine::Task<> LevelMgr::DebugUpdateToLastLevel()
{
    // Level 1 is the lowest; stepping back from it loads it again.
    _level = std::max(_level - 1, 1);
    SaveData::SetGameLevel(_level);
    co_await Engine::Tasks::NextFrame();
    LoadLevelData();
}

void LevelMgr::DebugUpdateToNextSeedIndex()
{
    Cache().seed += 1;
    SaveLevelCache();
}

void LevelMgr::DebugUpdateToLastSeedIndex()
{
    // Held at 0 because the dealing code casts the counter to an unsigned type, where -1 would
    // turn into a huge number.
    Cache().seed = std::max(Cache().seed - 1, 0);
    SaveLevelCache();
}

} // namespace MainGame::Manager
