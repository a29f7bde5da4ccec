// Fresh world per test and an exact frame clock (steps of 1/16 s keep float time exact).
#pragma once

#include "Engine/Core/Player.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/World.h"
#include "Engine/Tween/Tweens.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Engine
{

class TweenTest : public testing::Test
{
protected:
    static constexpr float kStep = 0.0625f;

    void SetUp() override { World::Reset(); }
    void TearDown() override { World::Reset(); }

    void Advance(float seconds, float step = kStep)
    {
        for (float t = 0; t < seconds - 1e-5f; t += step)
        {
            Player::Step(step);
        }
    }
    // Records "name@t" with the scaled game time of the frame.
    std::function<void()> Mark(const std::string& name)
    {
        return [this, name] { events.push_back(name + "@" + std::to_string(Time::time()).substr(0, 5)); };
    }

    std::vector<std::string> events;
};

} // namespace Engine
