/*
 * Checks the state shared by the whole engine: world reset, input, time, random numbers and the
 * debug log. Most tests feed or set global state, advance it with Player::Step, and read it back
 * through static getters. Input is queued by the Feed calls and becomes visible at the next step,
 * so the number of steps between feeding and reading matters. World::Reset is expected to return
 * these globals to their defaults, including the replaced clocks and the user's own statics
 * registered through World::RegisterReset.
 */
#include "CoreFixture.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Core/Player.h"
#include "Engine/Core/PlayerPrefs.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Screen.h"
#include "Engine/Core/Time.h"

#include <fstream>
#include <gtest/gtest.h>
#include <thread>

using namespace Engine;

namespace
{

// Global because it must outlive the behaviours that count into it; the test using it zeroes it
// first.
int g_Destroyed = 0;

struct Counted : MonoBehaviour
{
    void Update() override {}
    void OnDestroy() override { ++g_Destroyed; }
};

// A typical singleton: a static ref to its instance, cleared by its registered reset.
struct Manager : MonoBehaviour
{
    static inline Ref<Manager> s_Instance;
    // Creates the object on first use and again after a reset has emptied the reference. The reset
    // callback is registered on each creation, and the object is marked to survive scene loads.
    static Manager* Instance()
    {
        if (!s_Instance)
        {
            World::RegisterReset("Test.Manager", [] { s_Instance.Reset(); });
            GameObject* go = GameObject::Create("[Manager]");
            Object::DontDestroyOnLoad(go);
            s_Instance = go->AddComponent<Manager>();
        }
        return s_Instance.Get();
    }
};

} // namespace

using WorldTest = CoreTest;

TEST_F(WorldTest, ResetLeavesNothingBehind)
{
    // The setup leaves something behind in many subsystems at once: live objects, a delayed
    // destroy, an unsaved preference, a held key, a changed screen and time scale, a queued pause
    // and a scene load not yet carried out.
    g_Destroyed = 0;
    GameObject* root = GameObject::Create("Root");
    GameObject::Create("Child", root->transform())->AddComponent<Counted>();
    root->AddComponent<Counted>();
    Manager::Instance();
    Object::Destroy(GameObject::Create("Pending"), 5.0f);
    PlayerPrefs::SetInt("x", 1);
    Time::SetTimeScale(0.5f);
    Screen::SetSize(10, 10);
    Input::FeedKey(KeyCode::Escape, true);
    Player::Step(0.1f);
    Player::PostPause(true);
    SceneManager::RegisterScene("S", [] {});
    SceneManager::LoadScene("S");
    // Guards against a hollow pass: the zero counts below mean something only if objects existed
    // before the reset.
    ASSERT_GT(Object::liveCount(), 0);

    World::Reset();
    EXPECT_EQ(g_Destroyed, 2) << "OnDestroy runs for every awoken behaviour";
    EXPECT_EQ(Object::liveCount(), 0);
    EXPECT_EQ(GameObject::liveGameObjectCount(), 0);
    EXPECT_EQ(MonoBehaviour::updateListCount(), 0);
    EXPECT_EQ(Object::pendingDestroyCount(), 0);
    EXPECT_FALSE(Manager::s_Instance);
    // A reference to a destroyed object already tests false, so the line above would pass without
    // the callback. The null token shows that the reference itself was emptied.
    EXPECT_EQ(Manager::s_Instance.tokenId(), nullptr) << "the registered reset ran";
    EXPECT_FALSE(PlayerPrefs::isDirty());
    EXPECT_FALSE(PlayerPrefs::HasKey("x")) << "the cache was dropped, never saved";
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(Time::time(), 0.0f);
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    EXPECT_FALSE(SceneManager::isLoadPending());
    EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 0);
    EXPECT_EQ(SceneManager::dontDestroyOnLoadScene().rootCount(), 0);

    // The singleton can be built again after a reset, and it starts from an empty world.
    Manager::Instance();
    EXPECT_EQ(Object::liveCount(), 3) << "game object, transform, manager";
}

// A press and release fed before one step would cancel out if both were applied together. The
// release is held back a frame, so game code sees a down frame and then an up frame.
TEST_F(WorldTest, InputPressAndReleaseInOneFrameAreSplit)
{
    Input::FeedTouchDown(3, {10, 10});
    Input::FeedTouchMove(3, {12, 10});
    Input::FeedTouchUp(3, {15, 10});
    Input::FeedKey(KeyCode::Escape, true);
    Input::FeedKey(KeyCode::Escape, false);
    Input::FeedMouseButton(0, true);
    Input::FeedMouseButton(0, false);
    Player::Step(0.016f);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // The move is merged into the first frame, while the lift at x = 15 waits. That is why the
    // next frame reports a delta of 15 - 12 = 3. The touch is read by index 0, although its id is
    // 3.
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(12, 10));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    Player::Step(0.016f);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(3, 0));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // The up state lasts one frame, and the ended touch leaves the list with it.
    Player::Step(0.016f);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
}

TEST_F(WorldTest, InputHoldAndSingleTouchMode)
{
    // With multi-touch off, the second finger is ignored while the first is down.
    Input::SetMultiTouchEnabled(false);
    Input::FeedTouchDown(0, {1, 1});
    Input::FeedTouchDown(1, {2, 2});
    Input::FeedKey(KeyCode::A, true);
    Player::Step(0.016f);
    EXPECT_EQ(Input::touchCount(), 1);
    // Nothing new is fed before this step, so the finger turns stationary and the key counts as
    // held but no longer as just pressed.
    Player::Step(0.016f);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_TRUE(Input::GetKey(KeyCode::A));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::A));
}

TEST_F(WorldTest, TimeAdvancesPerFrame)
{
    // Makes the realtime clock advance by the step length, so the check below does not depend on
    // how fast the test runs.
    Time::SetRealtimeFollowsFrames(true);
    double realStart = Time::realtimeSinceStartupAsDouble();
    Time::SetTimeScale(0.5f);
    Player::Step(1.0f);
    EXPECT_EQ(Time::frameCount(), 1);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f);
    // A step of 1 s is cut to 0.3333333 and halved by the time scale, giving about 0.1667. The
    // unscaled values keep the full second.
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.3333333f * 0.5f) << "clamped to maximumDeltaTime, then scaled";
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 1.0f);
    EXPECT_NEAR(Time::realtimeSinceStartupAsDouble() - realStart, 1.0, 1e-9);

    double fake = 42.0;
    Time::SetRealtimeSource([&] { return fake; });
    EXPECT_EQ(Time::realtimeSinceStartup(), 42.0f);
    auto fixedNow = Time::WallClock::time_point(std::chrono::hours(24 * 365));
    Time::SetNowSource([&] { return fixedNow; });
    EXPECT_EQ(Time::Now(), fixedNow);
    // Both sources refer to locals of this test, so they are dropped while those locals still
    // exist. The real clocks then answer again.
    World::Reset();
    EXPECT_NE(Time::Now(), fixedNow);
    EXPECT_LT(Time::realtimeSinceStartup(), 10.0f);
}

TEST_F(WorldTest, RandomIsRepeatableAndInRange)
{
    Random::InitState(7);
    std::vector<int> first;
    for (int i = 0; i < 50; ++i)
        first.push_back(Random::Range(0, 10));
    // The same seed must replay the same 50 values.
    Random::InitState(7);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(Random::Range(0, 10), first[i]);
    for (int i = 0; i < 1000; ++i)
    {
        int v = Random::Range(-3, 3);
        EXPECT_TRUE(v >= -3 && v < 3);
        // For integers the second bound is excluded even when the bounds are reversed, so Range(5,
        // 2) yields 3, 4 or 5. The float version may return both ends, and equal integer bounds
        // return that value.
        int reversed = Random::Range(5, 2);
        EXPECT_TRUE(reversed > 2 && reversed <= 5);
        float f = Random::Range(1.0f, 2.0f);
        EXPECT_TRUE(f >= 1.0f && f <= 2.0f);
    }
    EXPECT_EQ(Random::Range(4, 4), 4);
}

TEST_F(WorldTest, DebugIsThreadSafeAndKeepsLineTypes)
{
    Debug::Capture capture;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back(
            [t]
            {
                // Odd threads warn and even ones log: 2 * 500 warnings and 2 * 500 plain lines, so
                // a lost line or a mixed-up type changes the counts.
                for (int i = 0; i < 500; ++i)
                    (t % 2 ? Debug::LogWarning : Debug::Log)("line " + std::to_string(i));
            });
    for (auto& thread : threads)
        thread.join();
    // Logged after the joins, which makes it the last line and brings the total to 2001.
    Debug::LogError("done");
    EXPECT_EQ(capture.lines().size(), 2001u);
    EXPECT_EQ(capture.Count(LogType::Warning), 1000);
    EXPECT_EQ(capture.lines().back().type, LogType::Error);
}

TEST_F(WorldTest, DebugWritesTheLogFile)
{
    std::string path = (m_DataDir / "logs" / "player.log").string();
    Debug::SetLogFile(path);
    {
        // Capturing does not keep a line from the log file, where it is written with its type in
        // brackets.
        Debug::Capture quiet;
        Debug::LogWarning("to the file");
    }
    Debug::SetLogFile("");
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "[Warning] to the file");
}
