#pragma once
// Fresh engine world and an empty per-test data folder; Register() installs the desktop Android classes for it.
#include "Engine/Core/Application.h"
#include "Engine/Core/World.h"
#include "Sdk/Android/AndroidClasses.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

class SdkAndroidTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_DataDir = std::filesystem::temp_directory_path() /
                    ("sdk_android_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
        std::filesystem::remove_all(m_DataDir);
        std::filesystem::create_directories(m_DataDir);
        Engine::Application::SetPersistentDataPath(m_DataDir.string());
        Engine::World::Reset();
    }

    void TearDown() override
    {
        Engine::World::Reset();
        std::filesystem::remove_all(m_DataDir);
    }

    Sdk::AndroidDeviceConfig Device() const
    {
        Sdk::AndroidDeviceConfig config;
        config.dataDir = m_DataDir.string();
        return config;
    }

    void Register() const { Sdk::RegisterAndroidClasses(Device()); }

    std::filesystem::path m_DataDir;
};
