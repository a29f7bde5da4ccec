#pragma once
// Engine log. Every line goes to one sink: stderr, the log file (when SetLogFile was called) and every active
// Capture. All entry points are thread-safe (one mutex); lines keep the order in which they were logged.
// A Capture records lines for tests; while any capture is active and echo is off, stderr is silent so test output
// stays readable (the log file still gets everything).
//
// Listeners (AddLogListener) get every line as (message, type), after the sink wrote it, on the thread that logged
// it (so a listener must be thread-safe) and outside the sink's lock, in the order they were added. A line logged on
// a thread while it runs a listener (by the listener itself, or a listener's exception) reaches the sink but no
// listener: a listener may log without recursing or deadlocking. Calls for different threads' lines may overlap and
// interleave; each thread's lines arrive in its own order. A listener added while a line is being handed out hears
// from the next line on, one removed meanwhile is not called again; one bound to a destroyed object is skipped.
// RemoveLogListener returns only once no thread is still inside that listener, so an object may remove its bound
// listener in OnDestroy and be freed safely; hence a listener must not wait for a thread that removes listeners.
// Removing from inside a listener does not wait (the calling listener could be the one being removed).
// World::Reset removes every listener.
#include "Engine/Events/Delegate.h"

#include <cstddef>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

enum class LogType
{
    Log,
    Warning,
    Error,
    Exception,
};

struct LogLine
{
    LogType type = LogType::Log;
    std::string message;
};

class Debug
{
public:
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void LogException(const std::exception& e);
    static void Write(LogType type, std::string_view message);

    // Appends to `path` (created with its folder); empty closes the file.
    static void SetLogFile(const std::string& path);
    static std::string logFile();

    using LogListener = Action<std::string_view, LogType>;
    // Returns the listener's id (1 upward); a null delegate is not added and gets 0.
    static int AddLogListener(LogListener listener);
    // False when no such listener is registered. The delegate form removes the last equal one.
    static bool RemoveLogListener(int id);
    static bool RemoveLogListener(const LogListener& listener);
    static std::size_t logListenerCount();
    static void ClearLogListeners();

    // RAII recorder of log lines, for tests. Captures nest; each records every line logged while it lives.
    class Capture
    {
    public:
        explicit Capture(bool echo = false);
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;

        std::vector<LogLine> lines() const;
        // Lines of one type, and whether some line (of any type / of `type`) contains `text`.
        std::vector<LogLine> lines(LogType type) const;
        int Count(LogType type) const;
        bool Contains(std::string_view text) const;
        bool Contains(LogType type, std::string_view text) const;
        void Clear();

    private:
        friend class Debug;
        std::vector<LogLine> m_Lines;
        bool m_Echo;
    };
};

} // namespace Engine
