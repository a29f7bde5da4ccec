#pragma once
// Runs a callback into game code and turns any exception into one logged line, so the frame goes on with the next
// callback. Every engine module that calls game code (behaviours, routines, tasks, tweens, UI events) uses this.
#include "Engine/Core/Debug.h"

#include <exception>
#include <utility>

namespace Engine
{

// Returns false when the callback threw.
template <class F>
bool InvokeGuarded(F&& f)
{
    try
    {
        std::forward<F>(f)();
        return true;
    }
    catch (const std::exception& e)
    {
        Debug::LogException(e);
    }
    catch (...)
    {
        Debug::Write(LogType::Exception, "Unknown exception");
    }
    return false;
}

} // namespace Engine
