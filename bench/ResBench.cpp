// The resource layer's hot paths: a loader loading a bundled text asset synchronously, cold (the bundle is opened
// and the asset decoded each time; the released resources leave in the next frame's pass) and warm (another loader
// keeps it loaded, so the load only counts references); and 1,000 allocate/recycle cycles of a template pool.
#include "Engine/Core/Application.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Player.h"
#include "Engine/Core/World.h"
#include "Engine/Reflection/EngineComponents.h"
#include "LumoFramework/Scripts/Framework/DebugModule/Log.h"
#include "LumoFramework/Scripts/Framework/ObjectPoolModule/GameObjectPoolMgr.h"
#include "LumoFramework/Scripts/Framework/ResModule/ResLoader.h"
#include "LumoFramework/Scripts/Framework/ResModule/ResMgr.h"
#include "bench/BenchDataDir.h"

#include <benchmark/benchmark.h>

namespace
{

using namespace Lumo;

void SetUpWorld()
{
    static const BenchDataDir data("res-bench");
    Engine::Application::SetPackagePath(MAHJONG_PACKAGE_DIR);
    Engine::Application::SetPersistentDataPath(data.string());
    Engine::World::Reset();
    Engine::RegisterEngineComponents();
    Log::SetCurLogFlag(static_cast<int>(Log::LogFlag::Error));
    ResMgr::S()->Init();
}

void ResLoaderLoadSyncCold(benchmark::State& state)
{
    SetUpWorld();
    for (auto _ : state)
    {
        auto loader = ResLoader::Allocate("Probe");
        benchmark::DoNotOptimize(loader->LoadSync("bundle_probe"));
        loader->Recycle2Cache();
        Engine::Player::Step(1.0f / 60.0f);
    }
    Engine::World::Reset();
}
BENCHMARK(ResLoaderLoadSyncCold);

void ResLoaderLoadSyncWarm(benchmark::State& state)
{
    SetUpWorld();
    auto holder = ResLoader::Allocate("Holder");
    holder->LoadSync("bundle_probe");
    for (auto _ : state)
    {
        auto loader = ResLoader::Allocate("Probe");
        benchmark::DoNotOptimize(loader->LoadSync("bundle_probe"));
        loader->Recycle2Cache();
    }
    holder->Recycle2Cache();
    Engine::World::Reset();
}
BENCHMARK(ResLoaderLoadSyncWarm);

void PoolAllocateRecycle1000(benchmark::State& state)
{
    SetUpWorld();
    auto loader = ResLoader::Allocate("ProbeItem");
    auto* prefab = dynamic_cast<Engine::GameObject*>(loader->LoadSync("probe_item"));
    GameObjectPoolMgr::S()->AddPool("ProbePool", prefab, 300, 10);
    for (auto _ : state)
        for (int i = 0; i < 1000; ++i)
        {
            Engine::GameObject* instance = GameObjectPoolMgr::S()->Allocate("ProbePool");
            GameObjectPoolMgr::S()->Recycle(instance);
        }
    state.SetItemsProcessed(state.iterations() * 1000);
    Engine::World::Reset();
}
BENCHMARK(PoolAllocateRecycle1000);

} // namespace
