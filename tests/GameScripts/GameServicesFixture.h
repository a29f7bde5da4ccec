#pragma once
// A fresh world with an empty data folder, the built package (for the settings file), the desktop Android
// classes, and the key-value store started the way the game starts it (MMKV::Init, then one frame).
#include "Engine/Core/Application.h"
#include "Engine/Core/Player.h"
#include "Engine/Core/World.h"
#include "NativeBridges/MMKV/MMKV.h"
#include "Sdk/Android/AndroidClasses.h"
#include "support/TestDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

class GameServicesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Engine::Application::SetPersistentDataPath(m_DataDir.string());
        Engine::Application::SetPackagePath(MAHJONG_PACKAGE_DIR);
        Engine::World::Reset();
    }

    void TearDown() override { Engine::World::Reset(); }

    Sdk::AndroidDeviceConfig Device() const
    {
        Sdk::AndroidDeviceConfig config;
        config.dataDir = m_DataDir.string();
        return config;
    }

    // The desktop device, then the store as the start-up makes it.
    void StartStore(const Sdk::AndroidDeviceConfig& device)
    {
        Sdk::RegisterAndroidClasses(device);
        Kelvo::MMKV::MMKV::Init();
        Frame();
    }
    void StartStore() { StartStore(Device()); }

    // A new process on the same data folder.
    void Restart()
    {
        Engine::World::Reset();
        StartStore();
    }

    static void Frame() { Engine::Player::Step(1.0f / 60.0f); }

    TestSupport::TestDir m_DataDir{"game-services"};
};
