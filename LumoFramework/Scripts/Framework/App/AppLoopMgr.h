#pragma once
// A smaller per-frame hub on "[App]/AppLoopMgr": one multicast list called once per frame inside one guard; an
// exception is written to the engine's error log as the exception's own text (the engine's guard, no prefix).
#include "Engine/Events/Event.h"
#include "LumoFramework/Scripts/Framework/SingletonModule/TMonoSingleton.h"

namespace Lumo
{

class AppLoopMgr : public TMonoSingleton<AppLoopMgr>
{
public:
    static constexpr TMonoSingletonName singletonName{"[App]/AppLoopMgr"};

    // Add and remove listeners with += and -=.
    Engine::Event<>& onUpdate() { return m_OnUpdate; }

    void Update() override;

private:
    Engine::Event<> m_OnUpdate;
};

} // namespace Lumo
