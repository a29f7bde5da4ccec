#pragma once
// Engine log. Every line goes to one sink: stderr, the log file (when SetLogFile was called) and every active
// Capture. All entry points are thread-safe (one mutex); lines keep the order in which they were logged.
// A Capture records lines for tests; while any capture is active and echo is off, stderr is silent so test output
// stays readable (the log file still gets everything).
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
