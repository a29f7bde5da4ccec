#pragma once
// A fresh world with an empty data folder, a package (the built game package or the small fixture one) and the
// desktop Android classes of a device with a chosen language.
#include "Engine/Core/Application.h"
#include "Engine/Core/Player.h"
#include "Engine/Core/World.h"
#include "Sdk/Android/AndroidClasses.h"
#include "support/TestDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

class I18NTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Engine::Application::SetPersistentDataPath(m_DataDir.string());
        UseGamePackage();
        Engine::World::Reset();
        SetDevice("en");
    }

    void TearDown() override { Engine::World::Reset(); }

    static void UseGamePackage() { Engine::Application::SetPackagePath(MAHJONG_PACKAGE_DIR); }
    static void UseFixturePackage() { Engine::Application::SetPackagePath(MAHJONG_FIXTURES_DIR "/i18n"); }

    Sdk::AndroidDeviceConfig Device(const std::string& language) const
    {
        Sdk::AndroidDeviceConfig config;
        config.dataDir = m_DataDir.string();
        config.language = language;
        return config;
    }

    void SetDevice(const std::string& language) { Sdk::RegisterAndroidClasses(Device(language)); }

    static void Frame() { Engine::Player::Step(1.0f / 60.0f); }

    TestSupport::TestDir m_DataDir{"i18n"};
};
