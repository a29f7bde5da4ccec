/*
 * Drives one entity through states by calling their Enter, Execute and Exit hooks. A change of the
 * current state goes through SetCurrentState, whether it starts from a pointer, an id resolved by
 * the factory or a step back to the previous state. UpdateState, called with the time step, runs
 * the global state and then the current one while the machine is running. Subclasses learn of
 * changes through the protected hooks, which are called after the new state's Enter.
 */
#pragma once
// A finite-state machine over one entity: a current, a previous and a global state, with states taken from an
// optional factory by id. The entity is held by value (a Ref or a shared pointer for an engine object or a
// shared owner).
#include "LumoFramework/Scripts/Framework/DebugModule/Log.h"
#include "LumoFramework/Scripts/Tools/FSM/FSMStateFactory.h"

#include <memory>
#include <utility>

namespace Lumo
{

template <typename T>
class FSMStateMachine
{
public:
    using StatePtr = std::shared_ptr<FSMState<T>>;
    using Factory = std::shared_ptr<FSMStateFactory<T>>;

    explicit FSMStateMachine(T entity) : m_Entity(std::move(entity)) {}
    virtual ~FSMStateMachine() = default;

    const StatePtr& currentState() const { return m_CurrentState; }
    const StatePtr& previousState() const { return m_PreviousState; }
    const StatePtr& globalState() const { return m_GlobalState; }
    const Factory& stateFactory() const { return m_StateFactory; }
    void SetStateFactory(Factory factory) { m_StateFactory = std::move(factory); }
    bool isRunning() const { return m_IsRunning; }
    void SetIsRunning(bool running) { m_IsRunning = running; }
    T& entity() { return m_Entity; }

    // Drops the states without calling Exit or the change hooks, so cleanup done in Exit does not
    // happen here. The running flag keeps its value.
    void ResetStateMachine(T entity, Factory factory)
    {
        m_Entity = std::move(entity);
        m_StateFactory = std::move(factory);
        m_CurrentState.reset();
        m_PreviousState.reset();
        m_GlobalState.reset();
    }

    virtual void SendMsg(int key, const Engine::Args& args)
    {
        (void)key;
        (void)args;
    }

    // Going from A to B runs A's Exit, records A as previous, then runs B's Enter, so Enter
    // already sees B as current and A as previous. Null is accepted and leaves the machine with no
    // current state. When there was no current state, the previous one keeps its older value.
    void SetCurrentState(StatePtr state)
    {
        if (state == m_CurrentState)
        {
            Log::i("Change To SameState!");
            return;
        }
        if (m_CurrentState)
        {
            m_CurrentState->Exit(m_Entity);
            m_PreviousState = m_CurrentState;
        }
        m_CurrentState = std::move(state);
        if (m_CurrentState)
            m_CurrentState->Enter(m_Entity);
        OnCurrentStateChange();
        OnPreviousStateChange();
    }

    // Unlike SetCurrentState, this does not test for the same state: setting it again runs its
    // Exit and then its Enter.
    void SetGlobalState(StatePtr state)
    {
        if (m_GlobalState)
            m_GlobalState->Exit(m_Entity);
        m_GlobalState = std::move(state);
        if (m_GlobalState)
            m_GlobalState->Enter(m_Entity);
        OnGlobalStateChange();
    }

    // The pointer is passed by value, so it survives m_PreviousState being overwritten during the
    // change. Two calls in a row therefore swap back and forth: B with previous A becomes A with
    // previous B, then B again.
    void RevertToPreviousState() { SetCurrentState(m_PreviousState); }

    void UpdateState(float dt)
    {
        if (!m_IsRunning)
            return;
        // Held for the call: a state may replace itself from inside Execute.
        if (StatePtr global = m_GlobalState)
            global->Execute(m_Entity, dt);
        // Read after the global state has run, so if that state switches the current one, the new
        // state executes in this same update.
        if (StatePtr current = m_CurrentState)
            current->Execute(m_Entity, dt);
    }

    template <EventKey K>
    StatePtr GetStateFromFactory(K key, bool forceCreate)
    {
        return m_StateFactory ? m_StateFactory->GetState(key, forceCreate) : nullptr;
    }

    // An id that yields no state leaves the current state running, whereas passing null to
    // SetCurrentState would exit it.
    template <EventKey K>
    void SetCurrentStateByID(K key, bool forceCreate)
    {
        StatePtr state = GetStateFromFactory(key, forceCreate);
        if (!state)
        {
            Log::w("Not Find State By ID:" + ToLogText(key));
            return;
        }
        SetCurrentState(std::move(state));
    }

    template <EventKey K>
    void SetGlobalStateByID(K key, bool forceCreate)
    {
        if (StatePtr state = GetStateFromFactory(key, forceCreate))
            SetGlobalState(std::move(state));
    }

protected:
    virtual void OnGlobalStateChange() {}
    virtual void OnCurrentStateChange() {}
    virtual void OnPreviousStateChange() {}

private:
    T m_Entity;
    StatePtr m_CurrentState;
    StatePtr m_PreviousState;
    StatePtr m_GlobalState;
    Factory m_StateFactory;
    bool m_IsRunning = true;
};

} // namespace Lumo
