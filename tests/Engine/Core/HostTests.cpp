/*
 * Runs the headless host for a set number of frames and checks the clock, the quit path and the
 * default data folder. The host takes a frame count and a step in seconds, and Run returns how
 * many frames it ran. Time, the quit flag and the data path are global state that the tests read
 * back.
 */
#include "CoreFixture.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Host/HeadlessHost.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

using namespace Engine;

using HostTest = CoreTest;

TEST_F(HostTest, RunsFramesAtFixedTime)
{
    EXPECT_EQ(HeadlessHost({5, 0.1f}).Run(), 5);
    EXPECT_EQ(Time::frameCount(), 5);
    EXPECT_NEAR(Time::unscaledTime(), 0.5f, 1e-5f);
    Application::SetTargetFrameRate(30);
    // With a step of 0 the target rate sets the frame time: 1/30 s.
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
    // Quit is called in frame 3 and delivered in frame 4, which still counts.
    EXPECT_EQ(HeadlessHost({-1, 0.016f}).Run(), 4);
    EXPECT_TRUE(Application::isQuitting());
}

// The executable names the data folder; without a name it is the executable's own.
TEST_F(HostTest, TheDefaultDataFolderIsTheOneTheExecutableNames)
{
    const char* saved = std::getenv("XDG_DATA_HOME");
    // Copied, since setenv may invalidate what getenv returned.
    const std::string savedValue = saved ? saved : "";
    ::setenv("XDG_DATA_HOME", m_DataDir.string().c_str(), 1);
    auto defaultPath = []
    {
        Application::SetPersistentDataPath("");
        return Application::persistentDataPath();
    };

    Application::SetDataFolderName("tile-game");
    EXPECT_EQ(defaultPath(), m_DataDir.string() + "/tile-game");
    Application::SetDataFolderName("");
    EXPECT_EQ(defaultPath(), m_DataDir.string() + "/engine_core_tests");

    if (saved)
        ::setenv("XDG_DATA_HOME", savedValue.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
    Application::SetPersistentDataPath(m_DataDir.string());
}
