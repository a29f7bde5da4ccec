/*
 * Races many threads against the first use, the reset and the destruction of singletons, both
 * plain classes and components. SlowInit stretches its initialisation so that overlapping callers
 * really meet, and two shared counters tell how often construction and the hook ran. Race releases
 * its threads together and joins them before it returns, so results can then be read without
 * locks. The counters start at zero for each test, while the tests take different SlowInit numbers
 * to get separate instances.
 */
#include "Engine/Core/Debug.h"
#include "LumoFramework/Framework/FrameworkTest.h"
#include "LumoFramework/Scripts/Framework/SingletonModule/TMonoSingleton.h"
#include "LumoFramework/Scripts/Framework/SingletonModule/TSingleton.h"

#include <atomic>
#include <chrono>
#include <latch>
#include <set>
#include <thread>
#include <vector>

namespace
{

constexpr int kThreads = 16;

// Shared by all SlowInit classes, so a count is a sum over every class that a test touches.
std::atomic<int> g_Constructed{0};
std::atomic<int> g_Inits{0};

// Its hook takes a while and writes plain (non-atomic) state: a caller that saw the instance before the hook ended
// would read it unfinished, and ThreadSanitizer would see the unordered read.
template <int N>
class SlowInit : public Lumo::TSingleton<SlowInit<N>>
{
public:
    SlowInit() { g_Constructed.fetch_add(1); }
    void OnSingletonInit() override
    {
        g_Inits.fetch_add(1);
        // The value is written only after this pause, so a caller let in too early would read 0
        // instead of 42.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        value = 42;
        // Asking for the instance from within its own hook must give this object, without waiting
        // for the hook to end or building a second one.
        sawItselfInHook = SlowInit::S() == this;
    }
    int value = 0;
    bool sawItselfInHook = false;
};

class ComponentMgr : public Lumo::TMonoSingleton<ComponentMgr>
{
public:
    static constexpr Lumo::TMonoSingletonName singletonName{"[Tools]/ComponentMgr"};
};

class SingletonThreadTest : public FrameworkTest
{
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        g_Constructed = 0;
        g_Inits = 0;
    }

    // Starts kThreads threads that call `body` at the same moment and waits for them.
    template <typename F>
    static void Race(F body)
    {
        // The latch opens when the last of the kThreads threads arrives, so no early thread
        // finishes its first use before the others begin.
        std::latch start(kThreads);
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back(
                [&, t]
                {
                    start.arrive_and_wait();
                    body(t);
                });
        for (std::thread& thread : threads)
            thread.join();
    }
};

TEST_F(SingletonThreadTest, RacingFirstUsesGetOneInstanceWhoseHookRanOnceAndFinished)
{
    // Sized beforehand, with each thread writing only its own slot, so the writes need no lock.
    std::vector<SlowInit<0>*> seen(kThreads);
    std::vector<int> values(kThreads);
    Race(
        [&](int t)
        {
            seen[t] = SlowInit<0>::S();
            values[t] = seen[t]->value;
        });
    EXPECT_EQ(std::set<SlowInit<0>*>(seen.begin(), seen.end()).size(), 1u);
    EXPECT_EQ(values, std::vector<int>(kThreads, 42));
    EXPECT_TRUE(seen[0]->sawItselfInHook);
    EXPECT_EQ(g_Constructed.load(), 1);
    EXPECT_EQ(g_Inits.load(), 1);
}

TEST_F(SingletonThreadTest, FirstUsesOfManyClassesRegisterTheirResetsConcurrently)
{
    Race(
        [](int t)
        {
            // Each thread meets the classes in another order, so registrations with the world overlap.
            if (t % 2)
            {
                SlowInit<1>::S();
                SlowInit<2>::S();
                SlowInit<3>::S();
            }
            else
            {
                SlowInit<3>::S();
                SlowInit<2>::S();
                SlowInit<1>::S();
            }
        });
    // Three classes with one hook run each, however many of the 16 threads asked.
    EXPECT_EQ(g_Inits.load(), 3);

    // The reset drops the instances, so the next use builds a new one and the count goes from 3 to
    // 4.
    Engine::World::Reset();
    SlowInit<1>::S();
    EXPECT_EQ(g_Inits.load(), 4);
}

TEST_F(SingletonThreadTest, ResetInstanceWhileOtherThreadsReadKeepsEveryPointerUsable)
{
    // Created before the readers start, so the only initialisation they can overlap is the one in
    // ResetInstance.
    SlowInit<4>* first = SlowInit<4>::S();
    std::atomic<bool> stop{false};
    std::vector<std::thread> readers;
    for (int t = 0; t < 4; ++t)
        readers.emplace_back(
            [&]
            {
                // During the reset a reader gets either the old or the new instance. Both hold 42;
                // a 0 would mean the new one was published before its hook ended.
                while (!stop.load())
                    EXPECT_EQ(SlowInit<4>::S()->value, 42);
            });
    SlowInit<4>* replaced = SlowInit<4>::ResetInstance();
    stop = true;
    for (std::thread& reader : readers)
        reader.join();
    EXPECT_NE(replaced, first);
    EXPECT_EQ(SlowInit<4>::S(), replaced);
    // The replaced object stays readable, because a reader may have fetched its pointer just
    // before the swap.
    EXPECT_EQ(first->value, 42);
    EXPECT_EQ(g_Inits.load(), 2);
}

TEST_F(SingletonThreadTest, ComponentSingletonIsReadFromAnyThreadButCreatedOnlyOnTheMainThread)
{
    Engine::Debug::Capture capture;
    ComponentMgr* early = nullptr;
    // Joined at once, so `early` can be read here without a race.
    std::thread([&] { early = ComponentMgr::S(); }).join();
    EXPECT_EQ(early, nullptr);
    EXPECT_TRUE(capture.Contains(Engine::LogType::Error, "ComponentMgr is a component singleton"));
    EXPECT_EQ(Engine::GameObject::Find("[Tools]/ComponentMgr"), nullptr);

    ComponentMgr* created = ComponentMgr::S();
    ASSERT_NE(created, nullptr);
    std::vector<ComponentMgr*> seen(kThreads);
    Race([&](int t) { seen[t] = ComponentMgr::S(); });
    EXPECT_EQ(seen, std::vector<ComponentMgr*>(kThreads, created));

    // A worker reading while the main thread destroys and rebuilds the instance sees either a live one or none.
    std::atomic<bool> stop{false};
    std::thread reader(
        [&]
        {
            // The result is not dereferenced, since the object may be destroyed right after the
            // pointer is returned.
            while (!stop.load())
                (void)ComponentMgr::S();
        });
    Engine::Object::DestroyImmediate(created->gameObject());
    ComponentMgr* rebuilt = ComponentMgr::S();
    stop = true;
    reader.join();
    EXPECT_NE(rebuilt, nullptr);
}

} // namespace
