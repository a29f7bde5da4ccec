/*
 * Gives file tests a directory of their own and keeps global paths from leaking between tests.
 * SetUp saves both application paths and redirects only the data path; TearDown restores the two,
 * so a test may also change the package path. The helpers build full paths in that directory and
 * move bytes without newline translation.
 */
#pragma once
// A fresh engine world with the data folder in a temporary directory, restored afterwards.
#include "Engine/Core/Application.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/World.h"
#include "support/TestDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

class ToolsFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_OldData = Engine::Application::persistentDataPath();
        m_OldPackage = Engine::Application::packagePath();
        std::filesystem::create_directories(m_Root / "data");
        Engine::Application::SetPersistentDataPath((m_Root / "data").string());
        Engine::World::Reset();
    }

    void TearDown() override
    {
        Engine::Application::SetPersistentDataPath(m_OldData);
        Engine::Application::SetPackagePath(m_OldPackage);
        Engine::World::Reset();
    }

    std::string Path(const std::string& relative) const { return (m_Root / relative).string(); }

    static void Write(const std::string& path, const std::string& bytes)
    {
        // Missing parent folders are created first, so tests can write nested paths directly.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

    // A file that cannot be opened reads as an empty string, just like an empty file.
    static std::string Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    TestSupport::TestDir m_Root{"fwtools"};
    std::string m_OldData;
    std::string m_OldPackage;
};
