/*
 * Follows work posted through ThreadMgr to the thread and the point in the frame where it runs.
 * Most tests post actions, check that nothing has happened yet, and then step a frame to let the
 * main thread run the queue. Actions append to plain containers without a lock, which holds
 * because they run on the main thread, the one that also reads them. One test goes the other way,
 * onto the work thread, and waits for it through a future.
 */
#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Tasks/MainThreadDispatcher.h"
#include "LumoFramework/Framework/FrameworkTest.h"
#include "LumoFramework/Scripts/Framework/ThreadModule/ThreadMgr.h"

#include <atomic>
#include <future>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using Lumo::ThreadMgr;

namespace
{

class ThreadMgrTest : public FrameworkTest
{
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        // First used here on the main thread, so the instance exists before a worker asks for it.
        ThreadMgr::S();
    }

    // Runs `post` on a worker thread and waits for it.
    template <typename F>
    static void FromWorker(F post)
    {
        // The join follows at once, so `post` may refer to the caller's locals, and its posts are
        // all queued on return.
        std::thread worker(post);
        worker.join();
    }

    std::vector<int> ran;
    std::thread::id mainThread = std::this_thread::get_id();
};

TEST_F(ThreadMgrTest, WorkerPostsRunOnTheMainThreadNextFrameInOrderOnce)
{
    std::vector<std::thread::id> threads;
    FromWorker(
        [&]
        {
            for (int i = 1; i <= 3; ++i)
                ThreadMgr::S()->RunOnUnityThread(Engine::Action<>(
                    [&, i]
                    {
                        ran.push_back(i);
                        threads.push_back(std::this_thread::get_id());
                    }));
        });
    // Posting alone runs nothing, even after the worker has ended.
    EXPECT_TRUE(ran.empty());
    Frame();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(threads, std::vector<std::thread::id>(3, mainThread));
    // Further frames would show an action that was left in the queue.
    Frames(3);
    EXPECT_EQ(ran.size(), 3u);
}

TEST_F(ThreadMgrTest, ActionPostedByAnActionRunsInTheFollowingFrame)
{
    ThreadMgr::S()->RunOnUnityThread(Engine::Action<>(
        [&]
        {
            ran.push_back(1);
            // This post arrives while the queue is being run and waits for the next frame, so {1}
            // comes first and {1, 2} one frame later.
            ThreadMgr::S()->RunOnUnityThread(Engine::Action<>([&] { ran.push_back(2); }));
        }));
    Frame();
    EXPECT_EQ(ran, std::vector<int>{1});
    Frame();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

TEST_F(ThreadMgrTest, ThrowingActionIsLoggedAndTheRestOfItsBatchStillRuns)
{
    Engine::Debug::Capture capture;
    ThreadMgr::S()->RunOnUnityThread(Engine::Action<>([&] { ran.push_back(1); }));
    ThreadMgr::S()->RunOnUnityThread(Engine::Action<>([] { throw std::runtime_error("posted action failed"); }));
    ThreadMgr::S()->RunOnUnityThread(Engine::Action<>([&] { ran.push_back(3); }));
    Frame();
    // The exception costs only its own action. The post after it shows that the queue keeps
    // working in later frames.
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
    EXPECT_TRUE(capture.Contains("posted action failed"));

    ThreadMgr::S()->RunOnUnityThread(Engine::Action<>([&] { ran.push_back(4); }));
    Frame();
    EXPECT_EQ(ran, (std::vector<int>{1, 3, 4}));
}

TEST_F(ThreadMgrTest, ConcurrentPostersWhileFramesRunLoseNothingAndKeepEachThreadsOrder)
{
    constexpr int kThreads = 4;
    constexpr int kPosts = 500;
    // Touched only by the actions, on the main thread; the workers do no more than post. The
    // thread number and index are captured by value, since both change or end before the action
    // runs.
    std::map<int, std::vector<int>> seen;
    std::atomic<int> finished{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t)
        workers.emplace_back(
            [&, t]
            {
                for (int i = 0; i < kPosts; ++i)
                    ThreadMgr::S()->RunOnUnityThread(Engine::Action<>([&seen, t, i] { seen[t].push_back(i); }));
                // Counted after the thread's last post, so once all four have counted, all 2000
                // actions have been posted.
                finished.fetch_add(1);
            });
    // Frames run while the workers are still posting, so adding to the queue and emptying it
    // overlap.
    while (finished.load() < kThreads)
        Frame();
    for (std::thread& worker : workers)
        worker.join();
    // Picks up posts that arrived after the queue was run for the last time in the loop above.
    Frame();

    for (int t = 0; t < kThreads; ++t)
    {
        ASSERT_EQ(seen[t].size(), static_cast<size_t>(kPosts));
        // Order is kept only within one thread; how the threads mix is left open.
        for (int i = 0; i < kPosts; ++i)
            ASSERT_EQ(seen[t][i], i);
    }
}

TEST_F(ThreadMgrTest, WorkThreadRunsOffTheMainThread)
{
    std::promise<std::thread::id> where;
    ThreadMgr::S()->RunOnWorkThread(Engine::Action<>([&] { where.set_value(std::this_thread::get_id()); }));
    std::future<std::thread::id> result = where.get_future();
    // Bounded, so that an action that never runs fails the test instead of blocking it.
    ASSERT_EQ(result.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_NE(result.get(), mainThread);
}

// Records where in the frame posted work runs relative to the behaviours' Update and LateUpdate.
class FrameProbe : public Engine::MonoBehaviour
{
public:
    void Update() override
    {
        trace->push_back("update");
        // The trace pointer is copied into the action, so it does not depend on this component
        // when it runs.
        Lumo::ThreadMgr::S()->RunOnUnityThread(Engine::Action<>([t = trace] { t->push_back("posted in update"); }));
    }
    void LateUpdate() override { trace->push_back("late"); }
    // Has to be set before the first frame, as Update uses it unchecked.
    std::vector<std::string>* trace = nullptr;
};

TEST_F(ThreadMgrTest, EveryRouteToTheMainThreadRunsInOneQueueBetweenUpdateAndLateUpdate)
{
    std::vector<std::string> trace;
    // These three are queued before the frame begins, so they stand ahead of the post made in
    // Update. The middle one takes the dispatcher's own route and still keeps its place.
    FromWorker(
        [&]
        {
            ThreadMgr::S()->RunOnUnityThread(Engine::Action<>([&] { trace.push_back("queue"); }));
            Engine::MainThreadDispatcher::Post([&] { trace.push_back("dispatcher"); });
            ThreadMgr::S()->RunOnUnityThread(Engine::Action<>([&] { trace.push_back("queue again"); }));
        });
    Engine::GameObject::Create("Probe")->AddComponent<FrameProbe>()->trace = &trace;
    Frame();
    // Update comes before the queue is run, so its post is served in the same frame, unlike a post
    // made by a queued action.
    EXPECT_EQ(trace,
              (std::vector<std::string>{"update", "queue", "dispatcher", "queue again", "posted in update", "late"}));
    trace.clear();
    Frame();
    // Nothing from the worker repeats; only the post from this frame's Update is left.
    EXPECT_EQ(trace, (std::vector<std::string>{"update", "posted in update", "late"}));
}

} // namespace
