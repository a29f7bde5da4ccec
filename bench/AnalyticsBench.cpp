// Reporting one event through the event facade to the analytics stand-ins, all four services switched on and
// ready: each recorded event is one JSON line appended to "<data>/analytics/<service>.jsonl". The "[EventLog]:"
// lines of the default log mask go to stderr: run with 2>/dev/null to measure the game's own cost.
//   BM_LogEventMap: EventHelper::LogEvent with a four-pair map (Firebase and, mirrored, ThinkingData).
//   BM_ReportMapToAll: the same map to every adapter (Adjust and Facebook take no parameters).
//   BM_LogIncreaseEvent: a milestone, one plain event to each of the four services.
//   BM_LogEventMapQuiet: BM_LogEventMap with the log mask 0.
//   BM_LogEventMapSavedDefaults: BM_LogEventMapQuiet before the level and ad providers exist (two saved reads).
#include "Engine/Core/Application.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Core/Player.h"
#include "Engine/Core/World.h"
#include "Engine/Routines/Coroutine.h"
#include "Engine/Tasks/TaskScheduler.h"
#include "GameScripts/Helper/EventHelper.h"
#include "LumoFramework/Scripts/Framework/DebugModule/Log.h"
#include "NativeBridges/MMKV/MMKV.h"
#include "Sdk/Android/AndroidClasses.h"
#include "SdkAdapter/EventReports/EventReportMgr.h"
#include "SdkAdapter/Firebase/FirebaseMgr.h"
#include "bench/BenchDataDir.h"

#include <benchmark/benchmark.h>
#include <fstream>
#include <string>

namespace
{

class Host : public Engine::MonoBehaviour
{
};

// One started game world for the whole program: store, manager with the four adapters, Firebase ready.
void StartOnce()
{
    static bool started = []
    {
        static const BenchDataDir dir("analytics_bench");
        Engine::Application::SetPersistentDataPath(dir.string());
        Engine::Application::SetPackagePath(MAHJONG_PACKAGE_DIR);
        Engine::World::Reset();
        Engine::TaskScheduler::Install();
        Sdk::AndroidDeviceConfig device;
        device.dataDir = dir.string();
        Sdk::RegisterAndroidClasses(device);
        Kelvo::MMKV::MMKV::Init();
        Engine::Player::Step(1.0f / 60.0f);
        Engine::GameObject::Create("Host")->AddComponent<Host>()->StartCoroutine(
            EventReportMgr::S()->Init(EventReportMgr::kConfigFile));
        FirebaseMgr::S()->Init();
        // As the level manager and the ad facade install them; the saved-value fallbacks read the store.
        EventHelper::SetLevelProvider([] { return 37; });
        EventHelper::SetRewardProvider([] { return 4; });
        for (int i = 0; i < 120; ++i)
            Engine::Player::Step(1.0f / 60.0f);
        return FirebaseMgr::S()->ready;
    }();
    if (!started)
        throw std::runtime_error("analytics did not start");
}

EventArgs Map()
{
    return MakeEventArgs({{"type", std::string("hint")}, {"count", 3}, {"time", 12.5}, {"from", std::string("game")}});
}

void BM_LogEventMap(benchmark::State& state)
{
    StartOnce();
    for (auto _ : state)
        EventHelper::LogEvent("Prop_Use", Map());
}
BENCHMARK(BM_LogEventMap);

void BM_ReportMapToAll(benchmark::State& state)
{
    StartOnce();
    for (auto _ : state)
        EventReportMgr::S()->ReportEvent("Prop_Use", Map(), EventPlatform::All, false);
}
BENCHMARK(BM_ReportMapToAll);

void BM_LogIncreaseEvent(benchmark::State& state)
{
    StartOnce();
    for (auto _ : state)
        EventHelper::LogIncreaseEvent("Pass_Level_5", "tok005");
}
BENCHMARK(BM_LogIncreaseEvent);

void BM_LogEventMapQuiet(benchmark::State& state)
{
    StartOnce();
    const int mask = Lumo::Log::CurLogFlag();
    Lumo::Log::SetCurLogFlag(0);
    for (auto _ : state)
        EventHelper::LogEvent("Prop_Use", Map());
    Lumo::Log::SetCurLogFlag(mask);
}
BENCHMARK(BM_LogEventMapQuiet);

void BM_LogEventMapSavedDefaults(benchmark::State& state)
{
    StartOnce();
    const int mask = Lumo::Log::CurLogFlag();
    Lumo::Log::SetCurLogFlag(0);
    EventHelper::SetLevelProvider(nullptr);
    EventHelper::SetRewardProvider(nullptr);
    for (auto _ : state)
        EventHelper::LogEvent("Prop_Use", Map());
    EventHelper::SetLevelProvider([] { return 37; });
    EventHelper::SetRewardProvider([] { return 4; });
    Lumo::Log::SetCurLogFlag(mask);
}
BENCHMARK(BM_LogEventMapSavedDefaults);

} // namespace
