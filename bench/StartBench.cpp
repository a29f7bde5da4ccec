// The executable's start as a player meets it: a fresh data folder, the game's first scene, frames paced by
// the wall clock (game time follows it, so the start-up's own waits are included), until the first tutorial board
// takes input. Wall and process CPU time per cold start; "waits" is the part of the wall time the start-up spends
// in its specified game-time waits (0.1 s before the outside services, 0.3 s before the board, the board's entry).
// Then the resident memory after 1,000 more frames of the board in play.
#include "Engine/Core/Application.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Player.h"
#include "Engine/Core/Screen.h"
#include "Engine/Core/World.h"
#include "Engine/Reflection/EngineComponents.h"
#include "Engine/Tasks/TaskScheduler.h"
#include "GameScripts/App/FirstScene.h"
#include "GameScripts/UIModule/Components/Game/GameBoard.h"
#include "GameScripts/UIModule/GameComponents.h"
#include "GameScripts/UIModule/UIPanels/Main/GamePanel/GamePanel.h"
#include "LumoFramework/Scripts/Framework/I18NModule/I18NComponents.h"
#include "LumoFramework/Scripts/Framework/UIModule/UIMgr.h"
#include "LumoFramework/Scripts/Framework/UIModule/UIModuleComponents.h"
#include "Sdk/Android/AndroidClasses.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{

using Clock = std::chrono::steady_clock;

constexpr float kStartUpWaits =
    0.1f + MainGame::GamePanel::CreateDelay + MainGame::GameBoard::StartDelay + MainGame::GameBoard::ReadyDelay;

MainGame::GamePanel* Panel()
{
    Lumo::UIMgr* mgr = Lumo::UIMgr::Instance();
    return mgr ? mgr->FindPanel<MainGame::GamePanel>() : nullptr;
}

bool Interactive()
{
    MainGame::GamePanel* panel = Panel();
    return panel && panel->gameState == GameScripts::Model::GameState::Gaming;
}

void FreshStart(const std::filesystem::path& data)
{
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    Engine::Application::SetPersistentDataPath(data.string());
    Engine::Application::SetPackagePath(MAHJONG_PACKAGE_DIR);
    Engine::World::Reset();
    Engine::Screen::SetSize(1080, 1920);
    Engine::RegisterEngineComponents();
    Lumo::RegisterUIModuleComponents();
    Lumo::RegisterI18NComponents();
    MainGame::RegisterGameComponents();
    Engine::TaskScheduler::Install();
    Sdk::AndroidDeviceConfig device;
    device.dataDir = data.string();
    Sdk::RegisterAndroidClasses(device);
    Mahjong::FirstScene::Build();
}

// Frames with the wall clock's time step until the first board takes input; false after 20 s.
bool RunUntilInteractive()
{
    auto last = Clock::now();
    const auto giveUp = last + std::chrono::seconds(20);
    while (!Interactive())
    {
        const auto now = Clock::now();
        if (now > giveUp)
            return false;
        Engine::Player::Step(std::chrono::duration<float>(now - last).count());
        last = now;
    }
    return true;
}

double ResidentMegabytes()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

const std::filesystem::path kData = std::filesystem::temp_directory_path() / "mahjong-bench-start";

void BM_ColdStartToFirstBoard(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        FreshStart(kData);
        state.ResumeTiming();
        if (!RunUntilInteractive())
        {
            state.SkipWithError("the first board never took input");
            break;
        }
    }
    state.counters["waits_s"] = kStartUpWaits;
    Engine::World::Reset();
    std::filesystem::remove_all(kData);
}
BENCHMARK(BM_ColdStartToFirstBoard)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Iterations(5);

void BM_ResidentAfter1000Frames(benchmark::State& state)
{
    for (auto _ : state)
    {
        FreshStart(kData);
        if (!RunUntilInteractive())
        {
            state.SkipWithError("the first board never took input");
            break;
        }
        for (int i = 0; i < 1000; ++i)
            Engine::Player::Step(1.0f / 60.0f);
    }
    state.counters["rss_MB"] = ResidentMegabytes();
    Engine::World::Reset();
    std::filesystem::remove_all(kData);
}
BENCHMARK(BM_ResidentAfter1000Frames)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
