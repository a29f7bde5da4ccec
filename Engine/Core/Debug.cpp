#include "Engine/Core/Debug.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <mutex>

namespace Engine
{

namespace
{

struct Sink
{
    std::mutex mutex;
    std::FILE* file = nullptr;
    std::string filePath;
    std::vector<Debug::Capture*> captures;
};

Sink& TheSink()
{
    static Sink sink;
    return sink;
}

const char* Prefix(LogType type)
{
    switch (type)
    {
    case LogType::Warning:
        return "[Warning] ";
    case LogType::Error:
        return "[Error] ";
    case LogType::Exception:
        return "[Exception] ";
    case LogType::Log:
        break;
    }
    return "";
}

} // namespace

void Debug::Log(std::string_view message)
{
    Write(LogType::Log, message);
}

void Debug::LogWarning(std::string_view message)
{
    Write(LogType::Warning, message);
}

void Debug::LogError(std::string_view message)
{
    Write(LogType::Error, message);
}

void Debug::LogException(const std::exception& e)
{
    Write(LogType::Exception, e.what());
}

void Debug::Write(LogType type, std::string_view message)
{
    Sink& sink = TheSink();
    std::lock_guard lock(sink.mutex);
    bool echo = sink.captures.empty();
    for (Capture* capture : sink.captures)
    {
        capture->m_Lines.push_back({type, std::string(message)});
        echo = echo || capture->m_Echo;
    }
    const char* prefix = Prefix(type);
    if (echo)
        std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
    if (sink.file)
    {
        std::fprintf(sink.file, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
        std::fflush(sink.file);
    }
}

void Debug::SetLogFile(const std::string& path)
{
    Sink& sink = TheSink();
    std::lock_guard lock(sink.mutex);
    if (sink.file)
        std::fclose(sink.file);
    sink.file = nullptr;
    sink.filePath.clear();
    if (path.empty())
        return;
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty())
        std::filesystem::create_directories(parent, ec);
    sink.file = std::fopen(path.c_str(), "a");
    if (sink.file)
        sink.filePath = path;
    else
        std::fprintf(stderr, "[Error] Cannot open log file %s\n", path.c_str());
}

std::string Debug::logFile()
{
    Sink& sink = TheSink();
    std::lock_guard lock(sink.mutex);
    return sink.filePath;
}

Debug::Capture::Capture(bool echo) : m_Echo(echo)
{
    Sink& sink = TheSink();
    std::lock_guard lock(sink.mutex);
    sink.captures.push_back(this);
}

Debug::Capture::~Capture()
{
    Sink& sink = TheSink();
    std::lock_guard lock(sink.mutex);
    std::erase(sink.captures, this);
}

std::vector<LogLine> Debug::Capture::lines() const
{
    std::lock_guard lock(TheSink().mutex);
    return m_Lines;
}

std::vector<LogLine> Debug::Capture::lines(LogType type) const
{
    std::lock_guard lock(TheSink().mutex);
    std::vector<LogLine> out;
    std::copy_if(m_Lines.begin(), m_Lines.end(), std::back_inserter(out),
                 [type](const LogLine& l) { return l.type == type; });
    return out;
}

int Debug::Capture::Count(LogType type) const
{
    std::lock_guard lock(TheSink().mutex);
    return static_cast<int>(
        std::count_if(m_Lines.begin(), m_Lines.end(), [type](const LogLine& l) { return l.type == type; }));
}

bool Debug::Capture::Contains(std::string_view text) const
{
    std::lock_guard lock(TheSink().mutex);
    return std::any_of(m_Lines.begin(), m_Lines.end(),
                       [text](const LogLine& l) { return l.message.find(text) != std::string::npos; });
}

bool Debug::Capture::Contains(LogType type, std::string_view text) const
{
    std::lock_guard lock(TheSink().mutex);
    return std::any_of(m_Lines.begin(), m_Lines.end(),
                       [type, text](const LogLine& l)
                       { return l.type == type && l.message.find(text) != std::string::npos; });
}

void Debug::Capture::Clear()
{
    std::lock_guard lock(TheSink().mutex);
    m_Lines.clear();
}

} // namespace Engine
