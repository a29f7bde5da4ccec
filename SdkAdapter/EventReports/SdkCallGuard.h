#pragma once
// Keeps a failing SDK from breaking the game: each adapter call that reaches an SDK runs inside Run. An exception
// is swallowed (the event is dropped) and written to the engine's error log as `prefix` + its message, the first
// time for each prefix only, so an SDK that fails for every event does not flood the log.
#include "Engine/Core/Debug.h"

#include <exception>
#include <set>
#include <string>
#include <string_view>

class SdkCallGuard
{
public:
    // True when `call` returned normally.
    template <class F>
    bool Run(std::string_view prefix, F&& call)
    {
        try
        {
            call();
            return true;
        }
        catch (const std::exception& e)
        {
            Report(prefix, e.what());
        }
        catch (...)
        {
            Report(prefix, "unknown error");
        }
        return false;
    }

private:
    void Report(std::string_view prefix, std::string_view message)
    {
        if (m_Logged.emplace(prefix).second)
            Engine::Debug::LogError(std::string(prefix) + std::string(message));
    }

    std::set<std::string, std::less<>> m_Logged;
};
