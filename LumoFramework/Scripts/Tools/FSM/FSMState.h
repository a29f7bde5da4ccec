#pragma once
// One state of a state machine over an entity of type T; every hook does nothing until a state overrides it.
// C++ has no run-time type names, so a state is given its name when it is made.
#include "Engine/Events/Args.h"

#include <string>
#include <utility>

namespace Lumo
{

template <typename T>
class FSMState
{
public:
    explicit FSMState(std::string stateName) : m_StateName(std::move(stateName)) {}
    virtual ~FSMState() = default;

    virtual const std::string& stateName() const { return m_StateName; }
    virtual void Enter(T& entity) { (void)entity; }
    virtual void Execute(T& entity, float dt)
    {
        (void)entity;
        (void)dt;
    }
    virtual void Exit(T& entity) { (void)entity; }
    virtual void OnMsg(T& entity, int key, const Engine::Args& args)
    {
        (void)entity;
        (void)key;
        (void)args;
    }

private:
    std::string m_StateName;
};

} // namespace Lumo
