#pragma once
// Fresh engine world and an empty per-test data folder; Register() installs the desktop Android classes for it.
#include "Engine/Core/Application.h"
#include "Engine/Core/World.h"
#include "Sdk/Android/AndroidClasses.h"
#include "support/TestDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

class SdkAndroidTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Engine::Application::SetPersistentDataPath(m_DataDir.string());
        Engine::World::Reset();
    }

    void TearDown() override { Engine::World::Reset(); }

    Sdk::AndroidDeviceConfig Device() const
    {
        Sdk::AndroidDeviceConfig config;
        config.dataDir = m_DataDir.string();
        return config;
    }

    void Register() const { Sdk::RegisterAndroidClasses(Device()); }

    TestSupport::TestDir m_DataDir{"sdk-android"};
};
