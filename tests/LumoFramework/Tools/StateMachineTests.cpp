/*
 * Exercises the state machine and its state factory by recording what each state does. The states
 * append a line to the trace of the owner they are handed, so a test can compare the whole order
 * of enter, execute and exit calls with an expected list. The factory supplies states by id, and
 * the log capture shows which message a refused or failed request produced. Each test gets a new
 * owner, machine and capture, with the engine world reset before and after.
 */
#include "Engine/Core/Debug.h"
#include "Engine/Core/World.h"
#include "LumoFramework/Scripts/Tools/FSM/FSMStateMachine.h"
#include "LumoFramework/Scripts/Tools/FSM/FSMStateTransition.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using Engine::LogType;

namespace
{

using Trace = std::vector<std::string>;

struct Owner
{
    Trace trace;
};
using OwnerPtr = std::shared_ptr<Owner>;

// The label comes from stateName(), so instances of this one class differ in the trace by their
// constructor argument alone. The owner arrives as a parameter, so after the machine changes owner
// the lines land in the new owner's trace.
class TracedState : public Lumo::FSMState<OwnerPtr>
{
public:
    using FSMState::FSMState;
    void Enter(OwnerPtr& owner) override { owner->trace.push_back("enter " + stateName()); }
    void Execute(OwnerPtr& owner, float) override { owner->trace.push_back("execute " + stateName()); }
    void Exit(OwnerPtr& owner) override { owner->trace.push_back("exit " + stateName()); }
};

enum class StateId
{
    // The numbers are explicit because the factory test mixes enum and plain integer ids: 1 must
    // reach the Idle creator. MakeFactory registers nothing for 9.
    Idle = 1,
    Walk = 2,
    Unknown = 9,
};
std::string_view EnumName(StateId id)
{
    return id == StateId::Idle ? "Idle" : id == StateId::Walk ? "Walk" : "Unknown";
}

class StateMachineTest : public ::testing::Test
{
protected:
    void SetUp() override { Engine::World::Reset(); }
    void TearDown() override { Engine::World::Reset(); }

    // The creators build a new object on every call, so comparing pointers tells a cached state
    // from a newly created one.
    std::shared_ptr<Lumo::FSMStateFactory<OwnerPtr>> MakeFactory(bool alwaysCreate)
    {
        auto factory = std::make_shared<Lumo::FSMStateFactory<OwnerPtr>>(alwaysCreate);
        factory->RegisterCreator(StateId::Idle, [] { return std::make_shared<TracedState>("Idle"); });
        factory->RegisterCreator(StateId::Walk, [] { return std::make_shared<TracedState>("Walk"); });
        return factory;
    }

    OwnerPtr owner = std::make_shared<Owner>();
    // Must stay below owner: members are initialised in declaration order, and the machine takes
    // owner in its constructor.
    Lumo::FSMStateMachine<OwnerPtr> machine{owner};
    Engine::Debug::Capture capture;
};

TEST_F(StateMachineTest, ChangingStateExitsTheOldOneAndRevertGoesBack)
{
    machine.SetStateFactory(MakeFactory(false));
    machine.SetCurrentStateByID(StateId::Idle, false);
    machine.SetCurrentStateByID(StateId::Walk, false);
    EXPECT_EQ(machine.previousState()->stateName(), "Idle");
    machine.RevertToPreviousState();
    EXPECT_EQ(machine.currentState()->stateName(), "Idle");
    // A revert is an ordinary change of state: Walk is exited and becomes the previous state, so
    // the two have swapped places.
    EXPECT_EQ(machine.previousState()->stateName(), "Walk");
    EXPECT_EQ(owner->trace, (Trace{"enter Idle", "exit Idle", "enter Walk", "exit Walk", "enter Idle"}));
}

TEST_F(StateMachineTest, SettingTheCurrentStateToItselfOnlyLogs)
{
    auto idle = std::make_shared<TracedState>("Idle");
    machine.SetCurrentState(idle);
    // Drops the "enter Idle" of the first call, so an empty trace proves that the second call
    // neither exits nor enters.
    owner->trace.clear();
    machine.SetCurrentState(idle);
    EXPECT_TRUE(owner->trace.empty());
    EXPECT_TRUE(capture.Contains(LogType::Log, "Change To SameState!"));
    EXPECT_EQ(machine.previousState(), nullptr);
}

TEST_F(StateMachineTest, UpdateRunsTheGlobalStateFirstAndNothingWhileStopped)
{
    machine.SetGlobalState(std::make_shared<TracedState>("Global"));
    machine.SetCurrentState(std::make_shared<TracedState>("Idle"));
    owner->trace.clear();
    machine.UpdateState(0.1f);
    EXPECT_EQ(owner->trace, (Trace{"execute Global", "execute Idle"}));
    machine.SetIsRunning(false);
    machine.UpdateState(0.1f);
    EXPECT_EQ(owner->trace.size(), 2u);
    // Removing the global state still calls its Exit while the machine is stopped, and it leaves
    // previousState alone, which follows the current state only.
    machine.SetGlobalState(nullptr);
    EXPECT_EQ(owner->trace.back(), "exit Global");
    EXPECT_EQ(machine.previousState(), nullptr);
}

TEST_F(StateMachineTest, FactoryCachesUnlessAlwaysCreatingOrForced)
{
    auto caching = MakeFactory(false);
    EXPECT_EQ(caching->GetState(StateId::Idle, false), caching->GetState(1, false));
    // Idle is already cached by the line above. Forcing gives a different object, yet the count
    // stays at 1, so no second entry is added for the id.
    EXPECT_NE(caching->GetState(StateId::Idle, true), caching->GetState(StateId::Idle, false));
    EXPECT_EQ(caching->cachedStateCount(), 1u);

    auto creating = MakeFactory(true);
    EXPECT_NE(creating->GetState(StateId::Walk, false), creating->GetState(StateId::Walk, false));
    EXPECT_EQ(creating->cachedStateCount(), 0u);

    auto registered = std::make_shared<TracedState>("Kept");
    caching->RegisterState(StateId::Walk, registered);
    // The first state registered for an id wins; the later one is dropped without replacing it.
    caching->RegisterState(StateId::Walk, std::make_shared<TracedState>("Ignored"));
    EXPECT_EQ(caching->GetState(StateId::Walk, false), registered);
    // A forced request needs the creator, so it yields null here although a state for Idle was
    // cached earlier.
    caching->UnRegisterCreator(StateId::Idle);
    EXPECT_EQ(caching->GetState(StateId::Idle, true), nullptr);
}

TEST_F(StateMachineTest, UnknownIdsAndMissingCreatorsAreLogged)
{
    machine.SetStateFactory(MakeFactory(false));
    machine.SetGlobalStateByID(StateId::Unknown, false);
    EXPECT_EQ(capture.lines(LogType::Warning).size(), 1u);
    EXPECT_TRUE(capture.Contains(LogType::Warning, "Not Find State Creator For: Unknown"));
    EXPECT_EQ(machine.globalState(), nullptr);

    capture.Clear();
    machine.SetCurrentStateByID(StateId::Unknown, false);
    EXPECT_TRUE(capture.Contains(LogType::Warning, "Not Find State By ID:Unknown"));
    EXPECT_EQ(machine.currentState(), nullptr);

    machine.stateFactory()->RegisterCreator(3, nullptr);
    EXPECT_TRUE(capture.Contains(LogType::Error, "Can not register null State Creator."));
    EXPECT_EQ(Lumo::FSMStateFactory<OwnerPtr>(false).GetState(1, false), nullptr);
}

TEST_F(StateMachineTest, ResetDropsStatesWithoutExitCalls)
{
    machine.SetCurrentState(std::make_shared<TracedState>("Idle"));
    auto other = std::make_shared<Owner>();
    // The reset swaps owner and factory and forgets the current state without calling Exit, so the
    // old trace keeps its single line and Walk reports to the new owner.
    machine.ResetStateMachine(other, MakeFactory(false));
    EXPECT_EQ(machine.currentState(), nullptr);
    EXPECT_EQ(owner->trace, (Trace{"enter Idle"}));
    machine.SetCurrentStateByID(StateId::Walk, false);
    EXPECT_EQ(other->trace, (Trace{"enter Walk"}));

    Lumo::FSMStateTransition<OwnerPtr> transition("Idle", "Walk");
    EXPECT_EQ(transition.sourceStateName(), "Idle");
    EXPECT_EQ(transition.targetStateName(), "Walk");
}

} // namespace
