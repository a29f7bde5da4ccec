// Fresh world per test and an exact frame clock (steps of 1/16 s).
#pragma once

#include "Engine/Core/Player.h"
#include "Engine/Core/World.h"

#include <gtest/gtest.h>

namespace Engine
{

class AnimationTest : public testing::Test
{
protected:
    void SetUp() override { World::Reset(); }
    void TearDown() override { World::Reset(); }

    void Advance(float seconds, float step = 0.0625f)
    {
        for (float t = 0; t < seconds - 1e-5f; t += step)
        {
            Player::Step(step);
        }
    }
};

} // namespace Engine
