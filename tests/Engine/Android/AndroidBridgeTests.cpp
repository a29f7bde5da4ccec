/*
 * Checks calls in both directions between C++ handles and Java classes that are themselves built
 * from C++ lambdas. A class is described as a JavaClass, handed to JavaRuntime, and then reached
 * by name through AndroidJavaClass or AndroidJavaObject, with the overload picked by argument
 * kinds and failures thrown as AndroidJavaException. The registered classes and the current
 * activity are shared by the whole process, so the fixture resets the world around each test, and
 * a test registers its classes before it makes handles to them.
 */
#include "Engine/Android/AndroidJavaClass.h"
#include "Engine/Android/AndroidJavaException.h"
#include "Engine/Android/AndroidJavaObject.h"
#include "Engine/Android/AndroidJavaProxy.h"
#include "Engine/Android/JavaObject.h"
#include "Engine/Android/JavaRuntime.h"
#include "Engine/Core/World.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

using namespace Engine;

namespace
{

class AndroidBridge : public ::testing::Test
{
protected:
    // The reset before the test drops classes left by earlier code in the process, and the one
    // after it keeps this test's classes from reaching the next.
    void SetUp() override { World::Reset(); }
    void TearDown() override { World::Reset(); }
};

// A small Java class: overloaded statics, a field, a constructor of counter objects, and a method that keeps a
// listener proxy and calls it back.
void RegisterSample()
{
    // The three "pick" overloads differ only in their second kind, and each answers differently,
    // so the result shows which one ran: "int:" plus the text, the doubled long, or the bool
    // itself.
    JavaClass sample("com.example.Sample");
    sample.StaticMethod("pick", {JavaKind::String, JavaKind::Int},
                        [](const JavaArgs& a) { return JavaValue("int:" + a[0].AsStringOrEmpty()); });
    sample.StaticMethod("pick", {JavaKind::String, JavaKind::Long},
                        [](const JavaArgs& a) { return JavaValue(a[1].AsLong() * 2); });
    sample.StaticMethod("pick", {JavaKind::String, JavaKind::Bool}, [](const JavaArgs& a) { return a[1]; });
    sample.StaticMethod("nothing", {}, [](const JavaArgs&) { return JavaValue(); });
    sample.StaticMethod("fail", {}, [](const JavaArgs&) -> JavaValue { throw std::runtime_error("boom"); });
    // The proxy's own answer becomes the result of the static call, so a caller sees what its
    // listener returned.
    sample.StaticMethod("notify", {JavaKind::Proxy, JavaKind::String},
                        [](const JavaArgs& a) { return a[0].AsProxy()->Invoke("onEvent", JavaArgs{a[1]}); });
    sample.StaticConstant("VERSION", 7);
    sample.Constructs({JavaKind::Int},
                      [](const JavaArgs& a)
                      {
                          auto counter = std::make_shared<JavaObject>("com.example.Sample");
                          counter->SetField("count", a[0].AsInt());
                          // The object owns this method, so capturing a shared_ptr to it here
                          // would make a cycle and the counter would never be freed. The weak
                          // pointer avoids that.
                          counter->AddMethod("add", {JavaKind::Int},
                                             [weak = std::weak_ptr<JavaObject>(counter)](const JavaArgs& b)
                                             {
                                                 auto self = weak.lock();
                                                 // The running total lives in the "count" field and
                                                 // not in the lambda, so a value written from outside
                                                 // counts in the next add.
                                                 int next = self->GetField("count").AsInt() + b[0].AsInt();
                                                 self->SetField("count", next);
                                                 return JavaValue(next);
                                             });
                          return counter;
                      });
    // Registration takes the description by move, so it comes after the last member is added.
    JavaRuntime::Register(std::move(sample));
}

class Listener : public AndroidJavaProxy
{
public:
    Listener() : AndroidJavaProxy("com.example.Sample$Listener")
    {
        // Capturing this is enough because the handler is kept by the proxy it belongs to. It
        // accepts exactly one string.
        Handle("onEvent", {JavaKind::String},
               [this](const JavaArgs& a)
               {
                   received = a[0].AsStringOrEmpty();
                   return JavaValue(true);
               });
    }
    std::string received;
};

} // namespace

TEST_F(AndroidBridge, StaticCallsFindTheOverloadByArgumentKinds)
{
    RegisterSample();
    AndroidJavaClass sample("com.example.Sample");
    // A C++ int selects the Int overload and an int64 the Long one, although both hold whole
    // numbers: 21 as a long gives 42, while 1 as an int gives "int:a".
    EXPECT_EQ(sample.CallStatic<std::string>("pick", "a", 1), "int:a");
    EXPECT_EQ(sample.CallStatic<std::int64_t>("pick", "a", std::int64_t{21}), 42);
    EXPECT_TRUE(sample.CallStatic<bool>("pick", std::string("a"), true));
    EXPECT_EQ(sample.GetStatic<int>("VERSION"), 7);
    // A call without a result type accepts the empty value that "nothing" returns.
    sample.CallStatic("nothing");
}

TEST_F(AndroidBridge, FailuresThrowAndroidJavaExceptionWithJavaNames)
{
    RegisterSample();
    AndroidJavaClass sample("com.example.Sample");
    // Each message is the Java exception name expected somewhere in what(). The wrong result kind
    // case finds its method, which returns the string "int:a", and fails only when that is read as
    // an int. The throwing implementation shows that a C++ runtime_error is turned into an
    // AndroidJavaException that keeps its text.
    struct Case
    {
        const char* name;
        std::function<void()> call;
        const char* message;
    } cases[] = {
        {"missing class", [] { AndroidJavaClass("com.example.Missing"); }, "ClassNotFoundException"},
        {"missing method", [&] { sample.CallStatic("absent"); }, "NoSuchMethodError"},
        {"wrong signature", [&] { sample.CallStatic<std::string>("pick", 1, 1); }, "NoSuchMethodError"},
        {"wrong result kind", [&] { sample.CallStatic<int>("pick", "a", 1); }, "ClassCastException"},
        {"missing field", [&] { sample.GetStatic<int>("ABSENT"); }, "NoSuchFieldError"},
        {"implementation throws", [&] { sample.CallStatic("fail"); }, "RuntimeException: boom"},
        {"null handle", [] { AndroidJavaObject().Call("anything"); }, "NullPointerException"},
        {"no constructor", [] { AndroidJavaObject("com.example.Sample", "text"); }, "NoSuchMethodError"},
    };
    for (const Case& c : cases)
    {
        try
        {
            c.call();
            // Reached only when the call returned normally. ADD_FAILURE records the failure
            // without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << c.name << ": no exception";
        }
        catch (const AndroidJavaException& e)
        {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.name << ": " << e.what();
        }
    }
}

TEST_F(AndroidBridge, ObjectsAreConstructedCalledAndTheirFieldsReadAndWritten)
{
    RegisterSample();
    AndroidJavaObject counter("com.example.Sample", 5);
    // The constructor stored 5 in "count", so adding 3 gives 8, and the method writes that back to
    // the field read next.
    EXPECT_EQ(counter.Call<int>("add", 3), 8);
    EXPECT_EQ(counter.Get<int>("count"), 8);
    counter.Set("count", 1);
    // Counts from the 1 just written, not from the earlier 8.
    EXPECT_EQ(counter.Call<int>("add", 1), 2);
    EXPECT_EQ(counter.GetStatic<int>("VERSION"), 7); // statics through an instance of the class

    // Copying a handle shares the Java object. Disposing one handle empties only that handle, so
    // the copy goes on from 2 and returns 3.
    AndroidJavaObject copy = counter;
    counter.Dispose();
    EXPECT_FALSE(counter);
    EXPECT_EQ(copy.Call<int>("add", 1), 3);
}

TEST_F(AndroidBridge, NullsCrossAsNullStringsAndNullHandles)
{
    JavaClass nulls("com.example.Nulls");
    nulls.StaticMethod("echo", {JavaKind::String}, [](const JavaArgs& a) { return a[0]; });
    nulls.StaticMethod("object", {}, [](const JavaArgs&) { return JavaValue(); });
    JavaRuntime::Register(std::move(nulls));
    AndroidJavaClass cls("com.example.Nulls");
    // Null and empty text stay distinct when the result is optional: an empty optional comes back
    // as nullopt and "" as an empty string. Read as a plain string, null becomes "".
    EXPECT_EQ(cls.CallStatic<std::optional<std::string>>("echo", std::optional<std::string>()), std::nullopt);
    EXPECT_EQ(cls.CallStatic<std::string>("echo", nullptr), "");
    EXPECT_EQ(cls.CallStatic<std::optional<std::string>>("echo", ""), std::optional<std::string>(""));
    // A null object result gives an empty handle, which tests false, and not an exception.
    EXPECT_FALSE(cls.CallStatic<AndroidJavaObject>("object"));
}

TEST_F(AndroidBridge, JavaCallsBackThroughAProxy)
{
    RegisterSample();
    auto listener = std::make_shared<Listener>();
    AndroidJavaClass sample("com.example.Sample");
    // The shared_ptr to the listener is passed as a Proxy argument. The true comes from the
    // listener's handler, by way of "notify".
    EXPECT_TRUE(sample.CallStatic<bool>("notify", listener, "hello"));
    EXPECT_EQ(listener->received, "hello");

    // Handlers are matched by name and by argument kinds: the first call has no handler of that
    // name, and the second passes an int where "onEvent" takes a string.
    EXPECT_THROW(listener->Invoke("onOther", {}), AndroidJavaException);
    EXPECT_THROW(listener->Invoke("onEvent", {1}), AndroidJavaException);
}

TEST_F(AndroidBridge, TheCurrentActivityIsAStaticFieldOfThePlayerClass)
{
    AndroidJavaClass player(JavaRuntime::PlayerClassName);
    // The field exists before any activity is set, so reading it gives an empty handle and does
    // not throw.
    EXPECT_FALSE(player.GetStatic<AndroidJavaObject>(JavaRuntime::CurrentActivityField)); // no activity

    auto activity = std::make_shared<JavaObject>("com.example.Activity");
    activity->AddMethod("getPackageName", {}, [](const JavaArgs&) { return JavaValue("com.example"); });
    JavaRuntime::SetCurrentActivity(activity);
    // The field is read again because the earlier read happened before the activity was set.
    auto current = player.GetStatic<AndroidJavaObject>(JavaRuntime::CurrentActivityField);
    EXPECT_EQ(current.Call<std::string>("getPackageName"), "com.example");
}

TEST_F(AndroidBridge, WorldResetForgetsClassesAndTheActivityButKeepsThePlayerClass)
{
    RegisterSample();
    JavaRuntime::SetCurrentActivity(std::make_shared<JavaObject>("com.example.Activity"));
    World::Reset();
    EXPECT_FALSE(JavaRuntime::IsRegistered("com.example.Sample"));
    EXPECT_EQ(JavaRuntime::currentActivity(), nullptr);
    // The player class needs no registration by the test, here or after a reset.
    EXPECT_TRUE(JavaRuntime::IsRegistered(JavaRuntime::PlayerClassName));
}

TEST_F(AndroidBridge, CallsFromOtherThreadsRunWhileTheClassIsReplaced)
{
    auto registerVersion = [](int version)
    {
        JavaClass cls("com.example.Versioned");
        cls.StaticMethod("version", {}, [version](const JavaArgs&) { return JavaValue(version); });
        JavaRuntime::Register(std::move(cls));
    };
    // Version 0 must be registered before the threads start, or their first lookup could throw for
    // a missing class, and an exception leaving a thread ends the process.
    registerVersion(0);
    std::atomic<bool> stop{false};
    std::atomic<int> calls{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
    {
        threads.emplace_back(
            [&]
            {
                while (!stop.load())
                {
                    // The class is looked up anew on each pass, so lookups overlap with the
                    // replacements made by the main thread.
                    int version = AndroidJavaClass("com.example.Versioned").CallStatic<int>("version");
                    EXPECT_GE(version, 0);
                    calls.fetch_add(1);
                }
            });
    }
    for (int version = 1; version <= 200; ++version)
        registerVersion(version);
    // The 200 replacements may finish before the threads have done much, so this waits for 400
    // calls in total across the four threads before stopping them.
    while (calls.load() < 400)
        std::this_thread::yield();
    stop = true;
    // The threads use stop and calls by reference, so they must be joined before these locals go
    // away.
    for (std::thread& thread : threads)
        thread.join();
    // Registering a name again replaces the class, so the last version wins.
    EXPECT_EQ(AndroidJavaClass("com.example.Versioned").CallStatic<int>("version"), 200);
}
