/*
 * Checks delegates, which wrap a method, function or lambda, and events, which call a list of them
 * in order. Equality carries the design: an event removes a handler by comparing delegates, so a
 * bound method can be removed with a freshly made equal one, while a lambda needs a copy of the
 * delegate that was added. Further tests cover changes to the list during a call and targets that
 * die before it.
 */
#include "Engine/Core/Exceptions.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Core/World.h"
#include "Engine/Events/Delegate.h"
#include "Engine/Events/Event.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Engine;

namespace
{

// Writes its name and the method that ran into a shared log, so one vector shows both the order
// and the receiver of calls.
struct Listener
{
    Listener(std::vector<std::string>* log, std::string name) : log(log), name(std::move(name)) {}
    std::vector<std::string>* log;
    std::string name;

    void OnEvent(int value) { log->push_back(name + ":" + std::to_string(value)); }
    void OnOther(int value) { log->push_back(name + " other:" + std::to_string(value)); }
    int Twice(int value) const { return value * 2; }
    virtual void OnVirtual(int value) { log->push_back(name + " virtual:" + std::to_string(value)); }
    virtual ~Listener() = default;
};

struct DerivedListener : Listener
{
    using Listener::Listener;
    void OnVirtual(int value) override { log->push_back(name + " derived:" + std::to_string(value)); }
};

// A sum of the values passed, not a number of calls.
int g_FreeCalls = 0;
void FreeHandler(int value)
{
    g_FreeCalls += value;
}
void OtherFreeHandler(int) {}

} // namespace

TEST(Delegate, BoundDelegatesCompareByObjectAndMethod)
{
    std::vector<std::string> log;
    Listener a{&log, "a"};
    Listener b{&log, "b"};

    auto a1 = Action<int>::Bind(&a, &Listener::OnEvent);
    auto a2 = Action<int>::Bind(&a, &Listener::OnEvent);
    EXPECT_TRUE(a1 == a2);
    EXPECT_FALSE(a1 == Action<int>::Bind(&b, &Listener::OnEvent));
    EXPECT_FALSE(a1 == Action<int>::Bind(&a, &Listener::OnOther));
    // Pointers to virtual methods have a different representation from plain ones, so their
    // equality is checked separately.
    EXPECT_TRUE(Action<int>::Bind(&a, &Listener::OnVirtual) == Action<int>::Bind(&a, &Listener::OnVirtual));
    EXPECT_FALSE(Action<int>::Bind(&a, &Listener::OnVirtual) == a1);

    a2(7);
    EXPECT_EQ(log, (std::vector<std::string>{"a:7"}));
}

TEST(Delegate, VirtualMethodDispatchesAndConstMethodReturns)
{
    std::vector<std::string> log;
    DerivedListener d(&log, "d");
    // Binding through the base pointer and base method still reaches the override.
    Action<int>::Bind(static_cast<Listener*>(&d), &Listener::OnVirtual)(1);
    EXPECT_EQ(log, (std::vector<std::string>{"d derived:1"}));

    const Listener& c = d;
    EXPECT_EQ((Func<int, int>::Bind(&c, &Listener::Twice)(21)), 42);
}

TEST(Delegate, LambdaEqualsOnlyItsCopies)
{
    int calls = 0;
    auto body = [&calls](int v) { calls += v; };
    Action<int> first = body;
    // Copying shares the identity given when the lambda was wrapped. Wrapping the same lambda
    // object again makes a new identity, so first and second differ although they do the same
    // work.
    Action<int> copy = first;
    Action<int> second = body;
    EXPECT_TRUE(first == copy);
    EXPECT_FALSE(first == second);
    copy(3);
    second(4);
    EXPECT_EQ(calls, 7);
}

TEST(Delegate, FreeFunctionsCompareByAddress)
{
    Action<int> a = &FreeHandler;
    Action<int> b = FreeHandler;
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a == Action<int>(&OtherFreeHandler));
    g_FreeCalls = 0;
    b(5);
    EXPECT_EQ(g_FreeCalls, 5);
}

TEST(Delegate, NullDelegates)
{
    Action<int> empty;
    Action<int> fromNull = nullptr;
    // A null function pointer or null object gives an empty delegate, equal to a default one.
    // Calling an empty delegate throws.
    void (*nullFunction)(int) = nullptr;
    Action<int> fromNullFunction = nullFunction;
    EXPECT_FALSE(empty);
    EXPECT_FALSE(fromNullFunction);
    EXPECT_TRUE(empty == fromNull);
    EXPECT_FALSE(empty == Action<int>(&FreeHandler));
    EXPECT_FALSE(Action<int>::Bind(static_cast<Listener*>(nullptr), &Listener::OnEvent));
    EXPECT_THROW(empty(1), std::bad_function_call);
}

TEST(Event, InvokesInOrderAndRemovesWithNewlyMadeDelegate)
{
    std::vector<std::string> log;
    Listener a{&log, "a"};
    Listener b{&log, "b"};
    Event<int> evt;
    evt += Action<int>::Bind(&a, &Listener::OnEvent);
    evt += Action<int>::Bind(&b, &Listener::OnEvent);
    evt += Action<int>::Bind(&a, &Listener::OnOther);
    evt.Invoke(1);

    // This delegate is built anew; its object and method match the first entry, and the two others
    // keep their order.
    evt -= Action<int>::Bind(&a, &Listener::OnEvent);
    evt(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "b:1", "a other:1", "b:2", "a other:2"}));
    EXPECT_EQ(evt.Count(), 2u);
}

TEST(Event, RemovesLastEqualOccurrence)
{
    std::vector<std::string> log;
    Event<int> evt;
    evt += Action<int>([&](int) { log.push_back("x"); });
    Action<int> repeated = [&](int) { log.push_back("r"); };
    evt += repeated;
    evt += Action<int>([&](int) { log.push_back("y"); });
    evt += repeated;
    // The list is x, r, y, r. Removing the last match leaves x, r, y; removing the first would
    // have left x, y, r.
    evt -= repeated;
    evt(0);
    EXPECT_EQ(log, (std::vector<std::string>{"x", "r", "y"}));

    evt -= Action<int>([&](int) { log.push_back("r"); }); // a different lambda: nothing removed
    EXPECT_EQ(evt.Count(), 3u);
}

TEST(Event, ChangesDuringInvokeApplyFromNextInvoke)
{
    std::vector<std::string> log;
    Event<> evt;
    Action<> late = [&] { log.push_back("late"); };
    // Declared empty first, because its body refers to self. The copy held by the event equals it,
    // so the handler can remove itself.
    Action<> self;
    Action<> second = [&] { log.push_back("second"); };
    self = [&]
    {
        log.push_back("self");
        evt -= self;
        evt -= second;
        evt += late;
    };
    evt += self;
    evt += second;

    // The call works on the list as it stood at the start: second still runs after being removed,
    // and late waits for the next call.
    evt();
    EXPECT_EQ(log, (std::vector<std::string>{"self", "second"}));
    log.clear();
    evt();
    EXPECT_EQ(log, (std::vector<std::string>{"late"}));
}

// The first handler destroys the event that is calling it. The second must still run, so the call
// cannot depend on the event object once it has started.
TEST(Event, HandlerDestroyingTheEventOwnerDuringInvokeIsSafe)
{
    auto evt = std::make_unique<Event<>>();
    int calls = 0;
    *evt += Action<>([&] { evt.reset(); });
    *evt += Action<>([&] { ++calls; });
    evt->Invoke();
    EXPECT_EQ(calls, 1);
}

namespace
{

struct Receiver : MonoBehaviour
{
    int* calls = nullptr;
    void OnPing() { ++*calls; }
};

// Resets the world on both sides of a test, because receivers are components on live game objects
// and share global state.
class DelegateWorldTest : public ::testing::Test
{
protected:
    void SetUp() override { World::Reset(); }
    void TearDown() override { World::Reset(); }
};

} // namespace

TEST_F(DelegateWorldTest, HandlersOfDestroyedObjectsAreSkippedAndDirectCallsThrow)
{
    int calls = 0;
    Receiver* receiver = GameObject::Create("receiver")->AddComponent<Receiver>();
    receiver->calls = &calls;
    Event<> evt;
    Action<> ping = Action<>::Bind(receiver, &Receiver::OnPing);
    evt += ping;
    evt += Action<>([&] { calls += 10; });
    evt();
    // 1 from the receiver plus 10 from the lambda.
    EXPECT_EQ(calls, 11);

    Object::DestroyImmediate(receiver->gameObject());
    EXPECT_FALSE(ping.targetAlive());
    // The dead receiver is passed over without an error and the lambda adds 10. Calling the same
    // delegate directly throws instead.
    evt();
    EXPECT_EQ(calls, 21);
    EXPECT_THROW(ping(), MissingReferenceException);
    evt -= ping; // identity survives the target
    EXPECT_EQ(evt.Count(), 1u);
}
