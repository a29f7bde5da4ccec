/*
 * Sends integer keys through the event bus and checks who hears them, in which order, and what
 * Send returns. Recorder stores the keys and argument addresses it receives, while Marker
 * listeners append a number to the fixture's shared order list. Several tests register or
 * unregister from inside a listener, which pins down how a running send reacts to changes. The
 * last ones return a bus and a register to their pools and destroy an object that still listens.
 */
#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "FrameworkTest.h"
#include "LumoFramework/Scripts/Framework/DebugModule/Log.h"
#include "LumoFramework/Scripts/Framework/EventModule/EngineEventID.h"
#include "LumoFramework/Scripts/Framework/EventModule/EnumEventSystem.h"
#include "LumoFramework/Scripts/Framework/EventModule/EventRegister.h"
#include "LumoFramework/Scripts/Framework/ObjectPoolModule/ObjectPool.h"

#include <stdexcept>
#include <vector>

using Lumo::EngineEventID;
using Lumo::EnumEventSystem;
using Lumo::EventRegister;
using Lumo::OnEvent;

namespace
{

struct Recorder
{
    void On(int key, const Engine::Args& param)
    {
        calls.push_back(key);
        params.push_back(&param);
    }
    std::vector<int> calls;
    // Addresses are stored so that tests can see whether two sends passed the same object. Reading
    // through one is valid only while that object still exists.
    std::vector<const Engine::Args*> params;
};

// Two results for the same recorder count as the same listener, which is why a freshly made one is
// refused as a duplicate or can unregister an earlier one.
OnEvent Bound(Recorder& r)
{
    return OnEvent::Bind(&r, &Recorder::On);
}

class EventBusTest : public FrameworkTest
{
protected:
    static EnumEventSystem& Bus() { return *EnumEventSystem::S(); }
    std::vector<int> order;

    // To remove a marker later, a test keeps the returned OnEvent and passes that object to
    // UnRegister.
    OnEvent Marker(int id)
    {
        return OnEvent([this, id](int, const Engine::Args&) { order.push_back(id); });
    }
};

TEST_F(EventBusTest, DuplicateRegistrationIsRefusedAndLoggedByKeyName)
{
    // The refusal is logged as a grey framework line, which the default mask drops, so every flag
    // is switched on first.
    Lumo::Log::SetCurLogFlag(static_cast<int>(Lumo::Log::LogFlag::ALL));
    Engine::Debug::Capture capture;
    Recorder r;
    EXPECT_TRUE(Bus().Register(EngineEventID::OnDateUpdate, Bound(r)));
    EXPECT_FALSE(Bus().Register(EngineEventID::OnDateUpdate, Bound(r)));
    // OnDateUpdate has the value 1000002, so this is the same key again. Only the log differs: it
    // shows the name for the enum and the digits for the plain number.
    EXPECT_FALSE(Bus().Register(1000002, Bound(r)));
    ASSERT_EQ(capture.lines().size(), 2u);
    EXPECT_EQ(capture.lines()[0].message, "<color=#808080>Already Register Same Event:OnDateUpdate</color>");
    EXPECT_EQ(capture.lines()[1].message, "<color=#808080>Already Register Same Event:1000002</color>");

    EXPECT_TRUE(Bus().Send(EngineEventID::OnDateUpdate));
    EXPECT_EQ(r.calls, std::vector<int>{1000002});
}

TEST_F(EventBusTest, OneListenerUnderTwoKeysHearsBoth)
{
    Recorder r;
    Bus().Register(1, Bound(r));
    Bus().Register(EngineEventID::OnLanguageChange, Bound(r));
    Bus().Send(1);
    Bus().Send(EngineEventID::OnLanguageChange);
    EXPECT_EQ(r.calls, (std::vector<int>{1, 1000003}));
}

TEST_F(EventBusTest, SendAnswersWhetherTheKeyEverHadAListener)
{
    Recorder r;
    EXPECT_FALSE(Bus().Send(7));
    Bus().Register(7, Bound(r));
    Bus().UnRegister(7, Bound(r));
    Bus().UnRegister(8, Bound(r));
    // Key 7 has lost its only listener but is still known to the bus, so the answer is true
    // although nobody is called. Before the first registration it was false.
    EXPECT_TRUE(Bus().Send(7));
    EXPECT_TRUE(r.calls.empty());
}

TEST_F(EventBusTest, ArgumentlessSendsShareOneEmptyArrayAndArgumentsArePassedAsGiven)
{
    Recorder a, b;
    Bus().Register(3, Bound(a));
    Bus().Register(3, Bound(b));
    Bus().Send(3);
    Bus().Send(3);
    ASSERT_EQ(a.params.size(), 2u);
    // The same address in both sends, and for both listeners, shows that no new empty array is
    // made per send.
    EXPECT_EQ(a.params[0], a.params[1]);
    EXPECT_EQ(a.params[0], b.params[0]);
    EXPECT_EQ(a.params[0]->Count(), 0u);

    Engine::Args args(42, std::string("x"));
    Bus().Send(3, args);
    // Index 2 is the third send. The listener gets the caller's own object, not a copy.
    EXPECT_EQ(a.params[2], &args);
}

TEST_F(EventBusTest, ListenerRemovingItselfDoesNotDisturbTheSend)
{
    OnEvent self;
    // The lambda refers to self by reference, so it sees the value assigned here by the time it
    // runs, and UnRegister gets the very listener that was registered.
    self = OnEvent(
        [&](int, const Engine::Args&)
        {
            order.push_back(2);
            Bus().UnRegister(5, self);
        });
    Bus().Register(5, Marker(1));
    Bus().Register(5, self);
    Bus().Register(5, Marker(3));
    Bus().Register(5, Marker(4));
    Bus().Send(5);
    Bus().Send(5);
    // The first send gives 1, 2, 3, 4, so the listener after the removed one is not skipped. The
    // second gives 1, 3, 4.
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, 1, 3, 4}));
}

TEST_F(EventBusTest, ListenerRemovingItselfAndItsSuccessorSkipsOnlyTheRemoved)
{
    OnEvent self, next = Marker(3), later = Marker(4);
    self = OnEvent(
        [&](int, const Engine::Args&)
        {
            order.push_back(2);
            Bus().UnRegister(5, self);
            // The successor goes before its turn, so 3 must not be called, yet the send still has
            // to go on with 4.
            Bus().UnRegister(5, next);
        });
    Bus().Register(5, Marker(1));
    Bus().Register(5, self);
    Bus().Register(5, next);
    Bus().Register(5, later);
    Bus().Send(5);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 4}));
    order.clear();
    Bus().Send(5);
    EXPECT_EQ(order, (std::vector<int>{1, 4}));
}

TEST_F(EventBusTest, ListenerRemovedAheadIsNotCalledAndOneAppendedIsCalledInTheSameSend)
{
    OnEvent first, victim = Marker(3), added = Marker(9);
    first = OnEvent(
        [&](int, const Engine::Args&)
        {
            order.push_back(1);
            Bus().UnRegister(5, victim);
            // The new listener joins the end of the list while the send is running and is still
            // reached by it, hence the 9 after the 2.
            Bus().Register(5, added);
        });
    Bus().Register(5, first);
    Bus().Register(5, Marker(2));
    Bus().Register(5, victim);
    Bus().Send(5);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 9}));
}

TEST_F(EventBusTest, ExceptionEndsTheSendAndReachesTheSender)
{
    Bus().Register(5, Marker(1));
    Bus().Register(5, OnEvent([](int, const Engine::Args&) { throw std::runtime_error("listener failed"); }));
    Bus().Register(5, Marker(3));
    // The bus does not swallow the exception: it passes through Send, and the listener behind the
    // throwing one is not reached.
    EXPECT_THROW(Bus().Send(5), std::runtime_error);
    EXPECT_EQ(order, std::vector<int>{1});
}

TEST_F(EventBusTest, PooledBusAndRegisterForgetEverythingWhenReturned)
{
    std::shared_ptr<EnumEventSystem> privateBus = Lumo::ObjectPool<EnumEventSystem>::S()->Allocate();
    Recorder r;
    privateBus->Register(1, Bound(r));
    // Returning the bus clears its listeners and its known keys, so the Send below answers false
    // as for a key that was never registered.
    EXPECT_TRUE(Lumo::ObjectPool<EnumEventSystem>::S()->Recycle(privateBus));
    EXPECT_FALSE(privateBus->Send(1));

    std::shared_ptr<EventRegister> reg = Lumo::ObjectPool<EventRegister>::S()->Allocate();
    reg->SetEventSystem(&Bus());
    Recorder other;
    Bus().Register(2, Bound(other));
    reg->Register(2, Bound(r));
    reg->Register(2, Bound(other)); // refused by the bus, so not remembered
    reg->Register(EngineEventID::OnPanelUpdate, Bound(r));
    // Returning the register takes its own two registrations off the bus and lets go of the bus
    // pointer. The listener that was registered directly on the bus under key 2 stays.
    EXPECT_TRUE(Lumo::ObjectPool<EventRegister>::S()->Recycle(reg));
    EXPECT_EQ(reg->eventSystem(), nullptr);

    Bus().Send(2);
    Bus().Send(EngineEventID::OnPanelUpdate);
    EXPECT_TRUE(r.calls.empty());
    EXPECT_EQ(other.calls, std::vector<int>{2});
}

} // namespace

namespace
{

class ListeningBehaviour : public Engine::MonoBehaviour
{
public:
    void On(int, const Engine::Args&) { ++calls; }
    int calls = 0;
};

TEST_F(EventBusTest, ListenerOfADestroyedObjectIsSkipped)
{
    Engine::GameObject* go = Engine::GameObject::Create("Listener");
    ListeningBehaviour* behaviour = go->AddComponent<ListeningBehaviour>();
    Bus().Register(4, OnEvent::Bind(behaviour, &ListeningBehaviour::On));
    Bus().Register(4, Marker(2));
    Bus().Send(4);
    EXPECT_EQ(behaviour->calls, 1);

    // The registration is left in place on purpose of the check below: Send still finds the key
    // and calls the marker, but passes over the listener bound to the destroyed behaviour.
    Engine::Object::DestroyImmediate(go);
    EXPECT_TRUE(Bus().Send(4));
    // One 2 from each send; the behaviour must not be read any more at this point.
    EXPECT_EQ(order, (std::vector<int>{2, 2}));
}

} // namespace
