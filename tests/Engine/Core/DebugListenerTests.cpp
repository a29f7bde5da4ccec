/*
 * Exercises the list of log listeners: order, types, removal, errors inside a listener, and use
 * from several threads. A logged line goes to the sink and then to the listeners on the thread
 * that logged it. Listeners can be removed by id or by an equal delegate, and a removal must not
 * return while another thread is still inside that listener. Callers rely on this to free the
 * bound object straight afterwards. The Capture objects collect what reaches the sink.
 */
#include "CoreFixture.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/MonoBehaviour.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace Engine;

namespace
{

// Remembers each line together with the thread that delivered it. Entries with the same index in
// lines and threads belong to the same call.
struct Recorder
{
    std::mutex mutex;
    std::vector<LogLine> lines;
    std::vector<std::thread::id> threads;

    void OnLog(std::string_view message, LogType type)
    {
        // OnLog runs on whichever thread logs, so several calls can arrive at once. One lock
        // covers both lists and keeps them in step.
        std::lock_guard lock(mutex);
        lines.push_back({type, std::string(message)});
        threads.push_back(std::this_thread::get_id());
    }
    // Makes a new delegate on each call. Two of them compare equal because object and method are
    // the same, which is what removal by delegate needs. The Recorder must stay alive for as long
    // as one is registered.
    Debug::LogListener listener() { return Debug::LogListener::Bind(this, &Recorder::OnLog); }
    // Copies the texts under the lock, so the caller can read them while other threads go on
    // logging.
    std::vector<std::string> messages()
    {
        std::lock_guard lock(mutex);
        std::vector<std::string> out;
        for (const LogLine& line : lines)
            out.push_back(line.message);
        return out;
    }
};

// A MonoBehaviour rather than a plain struct, so that a delegate bound to it can tell when the
// object has been destroyed.
struct LoggingBehaviour : MonoBehaviour
{
    int heard = 0;
    void OnLog(std::string_view, LogType) { ++heard; }
};

using DebugListenerTest = CoreTest;

TEST_F(DebugListenerTest, ListenersGetEveryLineWithItsTypeInTheOrderTheyWereAdded)
{
    Debug::Capture quiet;
    std::vector<std::string> order;
    Recorder recorder;
    // An empty delegate is refused with 0, so valid ids start above it.
    EXPECT_EQ(Debug::AddLogListener(nullptr), 0);
    int first = Debug::AddLogListener(
        Debug::LogListener([&](std::string_view m, LogType) { order.push_back("a:" + std::string(m)); }));
    int second = Debug::AddLogListener(recorder.listener());
    int third = Debug::AddLogListener(
        Debug::LogListener([&](std::string_view m, LogType) { order.push_back("c:" + std::string(m)); }));
    EXPECT_GT(first, 0);
    EXPECT_LT(first, second);
    EXPECT_LT(second, third);

    Debug::Log("info");
    Debug::LogWarning("warn");
    Debug::LogError("error");
    Debug::LogException(std::runtime_error("thrown"));

    ASSERT_EQ(recorder.lines.size(), 4u);
    EXPECT_EQ(recorder.lines[0].type, LogType::Log);
    EXPECT_EQ(recorder.lines[1].type, LogType::Warning);
    EXPECT_EQ(recorder.lines[2].type, LogType::Error);
    EXPECT_EQ(recorder.lines[3].type, LogType::Exception);
    // For an exception the message is its what() text.
    EXPECT_EQ(recorder.messages(), (std::vector<std::string>{"info", "warn", "error", "thrown"}));
    // Each line reaches "a" and then "c" before the next line is sent to anyone.
    EXPECT_EQ(order, (std::vector<std::string>{"a:info", "c:info", "a:warn", "c:warn", "a:error", "c:error", "a:thrown",
                                               "c:thrown"}));
}

TEST_F(DebugListenerTest, RemoveByIdOrByANewlyMadeDelegateOfTheSameMethod)
{
    Debug::Capture quiet;
    Recorder recorder;
    int calls = 0;
    int lambda = Debug::AddLogListener(Debug::LogListener([&](std::string_view, LogType) { ++calls; }));
    Debug::AddLogListener(recorder.listener());
    // Adding the same delegate again makes a second entry, so each line is then heard twice.
    Debug::AddLogListener(recorder.listener());
    Debug::Log("both twice");

    // Takes out one of the two copies, so the next line is heard once.
    EXPECT_TRUE(Debug::RemoveLogListener(recorder.listener()));
    Debug::Log("one copy left");
    EXPECT_TRUE(Debug::RemoveLogListener(recorder.listener()));
    // Both copies are gone, so there is nothing left to remove.
    EXPECT_FALSE(Debug::RemoveLogListener(recorder.listener()));
    EXPECT_TRUE(Debug::RemoveLogListener(lambda));
    EXPECT_FALSE(Debug::RemoveLogListener(lambda));
    EXPECT_FALSE(Debug::RemoveLogListener(9999));
    Debug::Log("nobody listens");

    EXPECT_EQ(recorder.messages(), (std::vector<std::string>{"both twice", "both twice", "one copy left"}));
    // The lambda heard the first two lines and was removed before the third.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(Debug::logListenerCount(), 0u);
}

TEST_F(DebugListenerTest, ListenerThatLogsOrThrowsReachesTheSinkButNoListener)
{
    Debug::Capture capture;
    Recorder recorder;
    Debug::AddLogListener(Debug::LogListener(
        [](std::string_view message, LogType)
        {
            if (message == "trigger")
            {
                // Logging from inside a listener must not call the listeners again, or one that
                // logs on each line would never finish.
                Debug::LogWarning("listener speaks");
                throw std::runtime_error("listener failed");
            }
        }));
    Debug::AddLogListener(recorder.listener());

    Debug::Log("trigger");

    EXPECT_TRUE(capture.Contains(LogType::Warning, "listener speaks"));
    EXPECT_TRUE(capture.Contains(LogType::Exception, "listener failed"));
    // The recorder comes after the listener that throws and still gets "trigger", so one failure
    // does not stop the rest. The nested warning and the exception go to the sink only.
    EXPECT_EQ(recorder.messages(), std::vector<std::string>{"trigger"});
}

TEST_F(DebugListenerTest, ChangesDuringALineTakeEffectFromTheNextLine)
{
    Debug::Capture quiet;
    std::vector<std::string> heard;
    int self = 0;
    int late = 0;
    // The lambda reads self by reference because the id is known only once AddLogListener has
    // returned. No line is logged before that.
    self = Debug::AddLogListener(Debug::LogListener(
        [&](std::string_view message, LogType)
        {
            heard.push_back("self:" + std::string(message));
            EXPECT_TRUE(Debug::RemoveLogListener(self)); // from inside itself: must not wait for itself
            late = Debug::AddLogListener(
                Debug::LogListener([&](std::string_view m, LogType) { heard.push_back("late:" + std::string(m)); }));
        }));
    Debug::Log("one");
    Debug::Log("two");
    // The new listener misses "one", the line during which it was added, and the removed one
    // misses "two".
    EXPECT_EQ(heard, (std::vector<std::string>{"self:one", "late:two"}));
    EXPECT_GT(late, self);
}

TEST_F(DebugListenerTest, ListenerBoundToADestroyedObjectIsSkippedAndResetRemovesAll)
{
    Debug::Capture capture;
    auto* behaviour = GameObject::Create("Listener")->AddComponent<LoggingBehaviour>();
    Debug::AddLogListener(Debug::LogListener::Bind(behaviour, &LoggingBehaviour::OnLog));
    Debug::Log("alive");
    EXPECT_EQ(behaviour->heard, 1);
    Object::DestroyImmediate(behaviour->gameObject());
    // Drops the lines so far, so that the count below covers only what follows.
    capture.Clear();
    Debug::Log("after destroy");
    // The one line is the message itself; calling the dead object would have logged a second.
    EXPECT_EQ(capture.lines().size(), 1u); // no MissingReferenceException line

    // A listener tied to no object, so only the reset can be what removes it.
    Debug::AddLogListener(Debug::LogListener([](std::string_view, LogType) {}));
    World::Reset();
    EXPECT_EQ(Debug::logListenerCount(), 0u);
}

TEST_F(DebugListenerTest, ListenersRunOnTheLoggingThread)
{
    Debug::Capture quiet;
    Recorder recorder;
    Debug::AddLogListener(recorder.listener());
    std::thread::id workerId;
    std::thread worker(
        [&]
        {
            workerId = std::this_thread::get_id();
            Debug::Log("from worker");
        });
    // Joining first fixes the order of the two entries and makes workerId readable here.
    worker.join();
    Debug::Log("from main");
    ASSERT_EQ(recorder.threads.size(), 2u);
    EXPECT_EQ(recorder.threads[0], workerId);
    EXPECT_EQ(recorder.threads[1], std::this_thread::get_id());
}

TEST_F(DebugListenerTest, RemoveReturnsOnlyAfterACallOnAnotherThreadHasEnded)
{
    Debug::Capture quiet;
    std::atomic<bool> entered{false};
    std::atomic<bool> release{false};
    std::atomic<bool> removeReturned{false};
    std::atomic<bool> removeReturnedDuringCall{false};
    int id = Debug::AddLogListener(Debug::LogListener(
        [&](std::string_view, LogType)
        {
            entered = true;
            while (!release)
                std::this_thread::yield();
            // Notes, while still inside the listener, whether the removal has already returned. It
            // must not have.
            removeReturnedDuringCall = removeReturned.load();
        }));
    std::thread logger([] { Debug::Log("slow listener"); });
    // Waits until the listener is running, so the removal is asked for in the middle of a call.
    while (!entered)
        std::this_thread::yield();
    std::thread remover(
        [&]
        {
            EXPECT_TRUE(Debug::RemoveLogListener(id));
            removeReturned = true;
        });
    // Gives the remover time to reach the removal and, if it did not wait, to return too early.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    // The listener spins until this is set, so it must come before the joins or they would never
    // end.
    release = true;
    logger.join();
    remover.join();
    EXPECT_FALSE(removeReturnedDuringCall);
    EXPECT_TRUE(removeReturned);
}

// Workers log while the main thread keeps adding and removing listeners bound to short-lived objects: after a
// removal returns its object is freed, so a late call would touch freed memory (caught by the sanitizer builds).
TEST_F(DebugListenerTest, ListenersComeAndGoWhileOtherThreadsLog)
{
    Debug::Capture quiet;
    std::atomic<bool> stop{false};
    std::vector<std::thread> loggers;
    for (int t = 0; t < 3; ++t)
        loggers.emplace_back(
            [&stop, t]
            {
                for (int i = 0; !stop; ++i)
                    Debug::Log("worker " + std::to_string(t) + " line " + std::to_string(i));
            });
    std::size_t heard = 0;
    for (int round = 0; round < 200; ++round)
    {
        // A new recorder for each round, freed at the end of it while the workers are still
        // logging.
        auto recorder = std::make_unique<Recorder>();
        int id = Debug::AddLogListener(recorder->listener());
        Debug::Log("main round");
        // Odd rounds remove by id and even ones by a newly made delegate, so both ways run against
        // busy threads.
        EXPECT_TRUE(round % 2 ? Debug::RemoveLogListener(id) : Debug::RemoveLogListener(recorder->listener()));
        // Read after the removal, when no further line can arrive.
        heard += recorder->messages().size();
    }
    // The workers loop until they see this, so it has to be set before they are joined.
    stop = true;
    for (std::thread& logger : loggers)
        logger.join();
    // The workers' lines can add to the count by an amount that depends on timing, so only the
    // lower bound is fixed.
    EXPECT_GE(heard, 200u); // at least each round's own line
}

} // namespace
