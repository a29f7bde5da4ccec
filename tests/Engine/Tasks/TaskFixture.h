#pragma once
// Fresh world per test, a frame stepper, and a trace of what ran in which frame.
#include "Engine/Core/Player.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/World.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

struct FrameTrace
{
    std::vector<std::string> steps;
    void Mark(const std::string& what) { steps.push_back(what + "@" + std::to_string(Engine::Time::frameCount())); }
};

class TaskTest : public ::testing::Test
{
protected:
    void SetUp() override { Engine::World::Reset(); }
    void TearDown() override { Engine::World::Reset(); }

    static void Steps(int n, float dt = 0.25f)
    {
        for (int i = 0; i < n; ++i)
            Engine::Player::Step(dt);
    }

    FrameTrace trace;
};
