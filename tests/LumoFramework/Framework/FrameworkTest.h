#pragma once
// Every framework test starts and ends with a fresh engine world (which also resets every framework singleton).
#include "Engine/Core/Player.h"
#include "Engine/Core/World.h"

#include <gtest/gtest.h>

class FrameworkTest : public ::testing::Test
{
protected:
    void SetUp() override { Engine::World::Reset(); }
    void TearDown() override { Engine::World::Reset(); }

    static void Frame(float dt = 1.0f / 60.0f) { Engine::Player::Step(dt); }
    static void Frames(int count, float dt = 1.0f / 60.0f)
    {
        for (int i = 0; i < count; ++i)
            Frame(dt);
    }
};
