#pragma once
// Framework test whose data folder is a fresh temporary directory, with helpers to read the logger's output file.
#include "Engine/Core/Application.h"
#include "FrameworkTest.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

class DebugLoggerTest : public FrameworkTest
{
protected:
    void SetUp() override
    {
        m_OldData = Engine::Application::persistentDataPath();
        m_Data =
            std::filesystem::temp_directory_path() / ("debuglogger-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_Data);
        std::filesystem::create_directories(m_Data);
        Engine::Application::SetPersistentDataPath(m_Data.string());
        FrameworkTest::SetUp();
    }

    void TearDown() override
    {
        FrameworkTest::TearDown();
        Engine::Application::SetPersistentDataPath(m_OldData);
        std::filesystem::remove_all(m_Data);
    }

    std::string OutLog() const { return (m_Data / "outLog.txt").string(); }

    std::vector<std::string> FileLines() const
    {
        std::ifstream in(OutLog());
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    std::filesystem::path m_Data;
    std::string m_OldData;
};
