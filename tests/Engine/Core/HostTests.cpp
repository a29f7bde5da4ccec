#include "CoreFixture.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Host/HeadlessHost.h"

#include <gtest/gtest.h>

using namespace Engine;

using HostTest = CoreTest;

TEST_F(HostTest, RunsFramesAtFixedTime)
{
    EXPECT_EQ(HeadlessHost({5, 0.1f}).Run(), 5);
    EXPECT_EQ(Time::frameCount(), 5);
    EXPECT_NEAR(Time::unscaledTime(), 0.5f, 1e-5f);
    Application::SetTargetFrameRate(30);
    HeadlessHost({1, 0.0f}).Run();
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f / 30.0f);
}

TEST_F(HostTest, StopsAfterTheFrameThatDeliversQuit)
{
    struct QuitOnThird : MonoBehaviour
    {
        int frames = 0;
        void Update() override
        {
            if (++frames == 3)
                Application::Quit();
        }
    };
    GameObject::Create("q")->AddComponent<QuitOnThird>();
    EXPECT_EQ(HeadlessHost({-1, 0.016f}).Run(), 4);
    EXPECT_TRUE(Application::isQuitting());
}
