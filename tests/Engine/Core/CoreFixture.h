#pragma once
// Fresh engine world per test, with the data folder in a per-test temporary directory.
#include "Engine/Core/Application.h"
#include "Engine/Core/World.h"
#include "support/TestDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

class CoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Engine::Application::SetPersistentDataPath(m_DataDir.string());
        Engine::World::Reset();
    }

    void TearDown() override { Engine::World::Reset(); }

    TestSupport::TestDir m_DataDir{"engine-core"};
};
