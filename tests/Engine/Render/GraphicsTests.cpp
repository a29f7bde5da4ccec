// Frames drawn through Render::Graphics in the UI phase of Player::Step.
#include "Engine/Core/Debug.h"
#include "Engine/Core/Player.h"
#include "Engine/Core/World.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/NullRenderer.h"

#include <gtest/gtest.h>

namespace Engine::Render
{
namespace
{

// Both drawers stay registered for two steps, so the order "a", "b" has to repeat although the
// first drawer throws in each step.
TEST(Graphics, DrawsEachFrameInOrderPastAThrowingDrawerAndResetUninstalls)
{
    NullRenderer renderer(100, 100);
    Graphics::SetRenderer(&renderer);
    std::vector<std::string> calls;
    int a = Graphics::AddDrawer(
        [&](IRenderer& r)
        {
            calls.push_back(r.inFrame() ? "a" : "a outside");
            throw std::runtime_error("drawer failed");
        });
    int b = Graphics::AddDrawer(
        [&](IRenderer& r)
        {
            calls.push_back("b");
            r.DrawQuad(Quad::FromRect({0, 0, 10, 10}));
        });
    Debug::Capture capture;
    Player::Step(1.0f / 60);
    Player::Step(1.0f / 60);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a", "b"}));
    EXPECT_EQ(renderer.frameCount(), 2);
    // Two frames drew one quad each, yet the count is 1, because the statistics cover the latest
    // frame only.
    EXPECT_EQ(renderer.stats().quads, 1);
    EXPECT_TRUE(capture.Contains(LogType::Exception, "drawer failed"));

    World::Reset();
    EXPECT_EQ(Graphics::renderer(), nullptr);
    // World::Reset took the renderer away, so this step must not open a third frame on it.
    Player::Step(1.0f / 60);
    EXPECT_EQ(renderer.frameCount(), 2);
    // The drawers hold references to locals of this test, so they must not outlive it.
    Graphics::RemoveDrawer(a);
    Graphics::RemoveDrawer(b);
}

} // namespace
} // namespace Engine::Render
