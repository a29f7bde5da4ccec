#pragma once
// Fresh engine world per test, with the data folder in a per-test temporary directory.
#include "Engine/Core/Application.h"
#include "Engine/Core/World.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

class CoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_DataDir = std::filesystem::temp_directory_path() /
                    ("engine_core_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
        std::filesystem::remove_all(m_DataDir);
        Engine::Application::SetPersistentDataPath(m_DataDir.string());
        Engine::World::Reset();
    }

    void TearDown() override
    {
        Engine::World::Reset();
        std::filesystem::remove_all(m_DataDir);
    }

    std::filesystem::path m_DataDir;
};
