#pragma once
// The one guard around callbacks into game code: an exception becomes one logged line and the caller goes on with
// the next callback. Every module that calls game code (behaviours, phases, routines, tasks, tweens, UI events,
// main-thread posts, and the framework's hubs, timer and task loops) uses it, so there is one log format:
// - InvokeGuarded(f): an Exception line, the exception's message;
// - InvokeGuarded(errorPrefix, f): an Error line, the prefix followed directly by the message (the framework's
//   callback boundaries name their own prefix, "mono update error:" and its siblings; "" for none).
// A thrown object that is not a std::exception reads "unknown exception".
#include "Engine/Core/Debug.h"

#include <exception>
#include <string>
#include <string_view>
#include <utility>

namespace Engine
{

namespace detail
{
// Call only from a catch block.
inline void LogCaughtException(LogType type, std::string_view prefix)
{
    std::string line(prefix);
    try
    {
        throw;
    }
    catch (const std::exception& e)
    {
        line += e.what();
    }
    catch (...)
    {
        line += "unknown exception";
    }
    Debug::Write(type, line);
}
} // namespace detail

// Returns false when the callback threw.
template <class F>
bool InvokeGuarded(F&& f)
{
    try
    {
        std::forward<F>(f)();
        return true;
    }
    catch (...)
    {
        detail::LogCaughtException(LogType::Exception, {});
    }
    return false;
}

template <class F>
bool InvokeGuarded(std::string_view errorPrefix, F&& f)
{
    try
    {
        std::forward<F>(f)();
        return true;
    }
    catch (...)
    {
        detail::LogCaughtException(LogType::Error, errorPrefix);
    }
    return false;
}

} // namespace Engine
