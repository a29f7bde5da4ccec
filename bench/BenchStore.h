#pragma once
// The start the store-backed benchmarks share, run once per program: a data folder of its own (BenchDataDir), the
// built package, the Android classes and the key-value store as the game starts them, and one frame; with
// BenchStart::StoreAndResources also the resource table, with the framework's log cut down to errors.
#include "Engine/Core/Application.h"
#include "Engine/Core/Player.h"
#include "Engine/Core/World.h"
#include "LumoFramework/Scripts/Framework/DebugModule/Log.h"
#include "LumoFramework/Scripts/Framework/ResModule/ResMgr.h"
#include "NativeBridges/MMKV/MMKV.h"
#include "Sdk/Android/AndroidClasses.h"
#include "bench/BenchDataDir.h"

#include <string>

enum class BenchStart
{
    Store,
    StoreAndResources,
};

// Later calls return at once, whatever they ask.
inline void StartBenchOnce(const std::string& prefix, BenchStart what)
{
    static const bool started = [&]
    {
        static const BenchDataDir dir(prefix);
        Engine::Application::SetPersistentDataPath(dir.string());
        Engine::Application::SetPackagePath(MAHJONG_PACKAGE_DIR);
        Engine::World::Reset();
        Sdk::AndroidDeviceConfig device;
        device.dataDir = dir.string();
        Sdk::RegisterAndroidClasses(device);
        Kelvo::MMKV::MMKV::Init();
        Engine::Player::Step(1.0f / 60.0f);
        if (what == BenchStart::StoreAndResources)
        {
            Lumo::ResMgr::S()->Init();
            Lumo::Log::SetCurLogFlag(static_cast<int>(Lumo::Log::LogFlag::Error));
        }
        return true;
    }();
    (void)started;
}
