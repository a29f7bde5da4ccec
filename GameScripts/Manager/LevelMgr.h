#pragma once
// The level the player is on: its number, the tutorial step, the decoded level and the current attempt's record.
// Chooses the file for a level number (A/B variants of the first levels, the endless replay of stored levels past
// the last file), deals a board's faces from the seed entry chosen by the retry count, picks the face-down tiles,
// adds the special-tile layer of levels 4 and 8, advances the saved level after a win and offers the debug jumps.
//
// Decisions:
// - Everything read from the package or the store is validated (LevelCheck) before it drives any indexing. A
//   rejected decoded copy or level file logs one line: the copy falls back to the packaged file, a rejected variant
//   to the plain file; a rejected plain file or tutorial board leaves an empty level (no slots, nothing dealt). A
//   rejected attempt record is replaced by a new one, a rejected saved board reads as none.
// - The face-down count is held below the slot count and a level without seed entries deals its layers undealt,
//   so no draw loops without end and nothing divides by zero.
// - The not-played list keeps at most one replay cycle's worth of numbers (MaxConfigLevel - LoopStartLevel + 1):
//   numbers past the last file are never served from it, so the oldest of them are dropped first.
// - Level stays the passed level after a win until UpdateGameLevel.
// - The attempt record is saved through the store on every change, every frame of play included.
// Main thread only.
#include "Engine/Tasks/Task.h"
#include "GameScripts/Model/BoardCache.h"
#include "GameScripts/Model/LevelCache.h"
#include "GameScripts/Model/LevelInfo.h"
#include "LumoFramework/Scripts/Framework/SingletonModule/TMonoSingleton.h"
#include "LumoFramework/Scripts/Framework/SingletonModule/TMonoSingletonName.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Lumo
{
class ResLoader;
}

namespace MainGame::Manager
{

class LevelMgr : public Lumo::TMonoSingleton<LevelMgr>
{
public:
    static constexpr Lumo::TMonoSingletonName singletonName{"[Game]/LevelMgr"};
    static constexpr int MaxConfigLevel = 1200;
    static constexpr int LoopStartLevel = 100;
    static constexpr int NotPlayedCap = MaxConfigLevel - LoopStartLevel + 1;

    void OnSingletonInit() override;
    void Init();
    int UpdateGameLevel();

    int Level() const { return _level; }
    int GuideLevel() const { return _guideLevel; }
    const GameScripts::Model::LevelInfo& LevelInfo() const { return _info; }
    // The current attempt (an empty record before the first level is loaded).
    const GameScripts::Model::LevelCache& LevelCache() const;

    bool IsGuideLevel() const;
    bool CheckNextGuideLevel() const { return IsGuideLevel(); }
    int GetMaxScore() const;
    int GetSeedIndex() const;
    int GetSeed() const;
    int GetSeedGroups() const { return _colors; }
    // The dealt layers of a new board with `backCount` face-down tiles.
    GameScripts::Model::LevelLayers GetLevelInfo(int backCount);
    void UpdateAndLoadNextLevel();

    void CreateGame();
    void UpdateScore(int score);
    void UpdatePlayedTime();
    void UseShuffle();
    void UseHint();
    void UpdateRestart();
    void CleanGuideLayer();

    std::optional<GameScripts::Model::BoardCache> GetLeveCache() const;
    void UpdateLevelCache(const GameScripts::Model::BoardCache* cache);
    void CleanLevelCache();

    Engine::Task<> DebugUpdateToLevel(int level);
    Engine::Task<> DebugUpdateToNextLevel();
    Engine::Task<> DebugUpdateToLastLevel();
    void DebugUpdateToNextSeedIndex();
    void DebugUpdateToLastSeedIndex();

    // The reader of level files.
    std::optional<GameScripts::Model::LevelInfo> LoadLevelInfo(const std::string& fileName);
    static std::optional<GameScripts::Model::LevelInfo> DecryptLevelData(std::span<const std::uint8_t> bytes);
    void LoadLevelInfo(int level, int real);
    bool LoadGuideLevel(int level);

    // The replay cycle past the last stored file.
    int GetRealLevel(int level);
    void AddNotPlayedLevel(int level);
    void RemoveNotPlayedLevel(int level);
    std::vector<int> GetAllNotPlayedLevels() const;

    // The first `count` faces of the level's preference list, shuffled.
    std::vector<int> GetColors(int count) const;
    // The milestone events of passing `level`, given whether today is the install day and the whole days since.
    static std::vector<std::string> PassedLevelEvents(int level, bool firstDay, int installDays);

private:
    void LoadLevelData();
    const GameScripts::Model::LevelCache& InitLevelCache();
    void SaveLevelCache();
    void UpdateLastLevel();
    bool LoadLastLevel(int level, int guideLevel);
    // The record of `fileName` when it loads and passes validation at `level`, else nullopt (one line when rejected).
    std::optional<GameScripts::Model::LevelInfo> LoadCheckedLevel(const std::string& fileName, int level);
    void AddBackMahjong(GameScripts::Model::LevelLayers& layers, int count);
    GameScripts::Model::LevelLayers FixedGuideLevel4Easy(int max);
    GameScripts::Model::LevelLayers FixedGuideLevel8Easy(int max);
    GameScripts::Model::LevelLayers FixedGuideLevel4(int max);
    GameScripts::Model::LevelLayers FixedGuideLevel8(int max);
    GameScripts::Model::LevelLayers WithGuideLayer(int max, const std::vector<GameScripts::Model::LevelLayer>& slots);
    void LogPassedLevel(int level);
    GameScripts::Model::LevelCache& Cache();
    void SaveNotPlayedLevels(const std::vector<int>& levels);

    std::shared_ptr<Lumo::ResLoader> _loader;
    GameScripts::Model::LevelInfo _info;
    int _level = 1;
    int _guideLevel = 1;
    std::optional<GameScripts::Model::LevelCache> _cache;
    int _colors = 0;
};

} // namespace MainGame::Manager
