/*
 * Points the engine's persistent data path at a temporary folder for the length of one test and
 * puts the old path back afterwards.
 */
#pragma once
// Framework test whose data folder is a fresh temporary directory, with helpers to read the logger's output file.
#include "Engine/Core/Application.h"
#include "FrameworkTest.h"
#include "support/TestDir.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

class DebugLoggerTest : public FrameworkTest
{
protected:
    void SetUp() override
    {
        // The old path is saved before it is replaced, and the switch comes before the base
        // set-up, so the world reset already runs with the temporary folder in place.
        m_OldData = Engine::Application::persistentDataPath();
        Engine::Application::SetPersistentDataPath(m_Data.string());
        FrameworkTest::SetUp();
    }

    void TearDown() override
    {
        FrameworkTest::TearDown();
        Engine::Application::SetPersistentDataPath(m_OldData);
    }

    std::string OutLog() const { return (m_Data / "outLog.txt").string(); }

    std::vector<std::string> FileLines() const
    {
        // If the file is missing, the stream fails, the loop never runs and the result is an empty
        // list.
        std::ifstream in(OutLog());
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    TestSupport::TestDir m_Data{"debuglogger"};
    std::string m_OldData;
};
