#pragma once
// The skeleton of the application's start: the concrete manager supplies the four steps, the base runs them in a
// fixed order, each to its end before the next begins, and after each of the first three logs (at the Game flag)
// the cumulative seconds since the start. The concrete class starts StartApp() on itself as a routine.
// The base catches nothing: an exception ends the step's routine (the engine logs it) and the sequence with it.
#include "Engine/Routines/Coroutine.h"
#include "Engine/Routines/Routine.h"
#include "LumoFramework/Scripts/Framework/App/TimeDebugger.h"
#include "LumoFramework/Scripts/Framework/SingletonModule/TMonoSingleton.h"

#include <optional>

namespace Lumo
{

template <typename T>
class AbstractApplicationMgr : public TMonoSingleton<T>
{
public:
    // Empty until the sequence starts.
    std::optional<TimeDebugger> timeDebugger;

    // Hook for opening the splash panel; the base never calls it.
    virtual void ShowLogoPanel() = 0;
    virtual Engine::Routine InitAppEnvironment() = 0;
    virtual Engine::Routine InitThirdSDK() = 0;
    virtual Engine::Routine InitFramework() = 0;
    virtual Engine::Routine StartGame() = 0;

protected:
    AbstractApplicationMgr() = default;

    Engine::Routine StartApp()
    {
        timeDebugger.emplace();
        timeDebugger->StartRecord();
        co_yield InitAppEnvironment();
        timeDebugger->ShowCostTime("init app env");
        co_yield InitFramework();
        timeDebugger->ShowCostTime("init framework");
        co_yield InitThirdSDK();
        timeDebugger->ShowCostTime("init third lib");
        co_yield StartGame();
    }
};

} // namespace Lumo
