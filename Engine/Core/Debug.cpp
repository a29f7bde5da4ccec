/*
 * Sends each logged line to the captures, stderr and the log file under one mutex, then to the
 * listeners with the mutex released. The listener list is never edited in place: adding or
 * removing publishes a changed copy, while a thread handing out a line keeps the list it took.
 * Removal therefore has two steps, first unlisting under the lock, then waiting without it until
 * running calls have left the listener. A per-thread flag keeps lines logged inside a listener
 * away from listeners and keeps removals made there from waiting.
 */
#include "Engine/Core/Debug.h"

#include "Engine/Core/Guard.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>

namespace Engine
{

namespace
{

// Shared by the current list, older lists still being walked and a remover that waits on it, so it
// lives until the last of them lets go.
struct Listener
{
    int id = 0;
    Debug::LogListener callback;
    std::atomic<bool> removed{false};
    std::atomic<int> calls{0}; // threads inside `callback` (or about to test `removed` before entering it)
};

using ListenerList = std::vector<std::shared_ptr<Listener>>;

// `mutex` guards every field here and also the lines of each registered Capture.
struct Sink
{
    std::mutex mutex;
    std::FILE* file = nullptr;
    std::string filePath;
    std::vector<Debug::Capture*> captures;
    // Copy-on-write: a line hands out the list it saw, so no lock is held while listeners run.
    std::shared_ptr<const ListenerList> listeners;
    int nextListenerId = 1;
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

// Set while this thread runs listeners. Write and Remove both read it, and either could recurse or
// wait for itself without it.
thread_local bool t_InListener = false;

// Clearing the flag outright, with no saved old value, is enough because Write gives no list to a
// thread already in a listener, so scopes do not nest.
class ListenerScope
{
public:
    ListenerScope() { t_InListener = true; }
    ~ListenerScope() { t_InListener = false; }
    ListenerScope(const ListenerScope&) = delete;
    ListenerScope& operator=(const ListenerScope&) = delete;
};

// `calls` is raised before `removed` is tested and Unlist sets `removed` before it reads `calls` (both seq_cst):
// either this call sees the removal, or the remover sees the call and waits for it.
void CallListeners(const ListenerList& listeners, LogType type, std::string_view message)
{
    ListenerScope scope;
    for (const std::shared_ptr<Listener>& listener : listeners)
    {
        listener->calls.fetch_add(1);
        if (!listener->removed.load() && listener->callback.targetAlive())
            InvokeGuarded([&] { listener->callback(message, type); });
        // fetch_sub returns the value before the subtraction, so 1 means this was the last call
        // inside and a waiting remover can go on.
        if (listener->calls.fetch_sub(1) == 1)
            listener->calls.notify_all();
    }
}

void WaitOutCalls(const Listener& listener)
{
    // wait returns only once the value differs from the one passed in, and the loop then tests the
    // new value. A drop from 2 to 1 sends no notification; the drop to 0 does.
    for (int calls = listener.calls.load(); calls != 0; calls = listener.calls.load())
        listener.calls.wait(calls);
}

// Takes the listeners matching `match` (the last one only when `lastOnly`) out of the list; the caller waits.
template <class Match>
ListenerList Unlist(Match match, bool lastOnly)
{
    Sink& sink = TheSink();
    std::lock_guard lock(sink.mutex);
    ListenerList removed;
    if (!sink.listeners)
        return removed;
    auto next = std::make_shared<ListenerList>(*sink.listeners);
    // Walking from the back makes `lastOnly` take the newest match. After an erase `it` points to
    // the element behind the gap, already visited, and the next decrement steps over it: removing
    // B from A, B, C leaves `it` at C, then moves to A.
    for (auto it = next->end(); it != next->begin();)
    {
        --it;
        if (!match(**it))
            continue;
        (*it)->removed.store(true);
        removed.push_back(*it);
        it = next->erase(it);
        if (lastOnly)
            break;
    }
    // Without a match the copy is dropped and the current list stays. An emptied list is stored as
    // null, which lets Write skip the hand-out.
    if (!removed.empty())
        sink.listeners = next->empty() ? nullptr : std::move(next);
    return removed;
}

// Runs after Unlist has released the mutex. Waiting with it held would deadlock with a listener
// that logs, since that line needs the same mutex.
bool Remove(const ListenerList& removed)
{
    if (!t_InListener)
        for (const std::shared_ptr<Listener>& listener : removed)
            WaitOutCalls(*listener);
    return !removed.empty();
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
    std::shared_ptr<const ListenerList> listeners;
    {
        std::lock_guard lock(sink.mutex);
        // With no capture stderr gets the line; otherwise one echoing capture among those active
        // is enough to print it.
        bool echo = sink.captures.empty();
        for (Capture* capture : sink.captures)
        {
            capture->m_Lines.push_back({type, std::string(message)});
            echo = echo || capture->m_Echo;
        }
        const char* prefix = Prefix(type);
        // A string_view need not end in a null character, so its length is passed as the
        // precision.
        if (echo)
            std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
        if (sink.file)
        {
            std::fprintf(sink.file, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
            // Flushing each line keeps it from being lost in the stdio buffer if the process dies.
            std::fflush(sink.file);
        }
        // The shared_ptr taken here keeps this list alive after the lock is released, even if
        // another thread publishes a new one.
        if (!t_InListener)
            listeners = sink.listeners;
    }
    if (listeners)
        CallListeners(*listeners, type, message);
}

void Debug::SetLogFile(const std::string& path)
{
    Sink& sink = TheSink();
    std::lock_guard lock(sink.mutex);
    // The old file is closed before the new path is looked at, so an empty path or a failed open
    // leaves no log file and an empty logFile().
    if (sink.file)
        std::fclose(sink.file);
    sink.file = nullptr;
    sink.filePath.clear();
    if (path.empty())
        return;
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // A bare file name such as "run.log" has no parent, so there is no folder to create.
    if (!parent.empty())
        std::filesystem::create_directories(parent, ec);
    sink.file = std::fopen(path.c_str(), "a");
    // A failure goes straight to stderr: Debug::LogError would lock the mutex already held here.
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

int Debug::AddLogListener(LogListener listener)
{
    if (!listener)
        return 0;
    Sink& sink = TheSink();
    std::lock_guard lock(sink.mutex);
    auto entry = std::make_shared<Listener>();
    entry->id = sink.nextListenerId++;
    entry->callback = std::move(listener);
    // Other threads may be walking the current list, so the entry goes into a copy.
    auto next = sink.listeners ? std::make_shared<ListenerList>(*sink.listeners) : std::make_shared<ListenerList>();
    next->push_back(entry);
    sink.listeners = std::move(next);
    return entry->id;
}

bool Debug::RemoveLogListener(int id)
{
    return Remove(Unlist([id](const Listener& l) { return l.id == id; }, true));
}

bool Debug::RemoveLogListener(const LogListener& listener)
{
    return Remove(Unlist([&listener](const Listener& l) { return l.callback == listener; }, true));
}

std::size_t Debug::logListenerCount()
{
    Sink& sink = TheSink();
    std::lock_guard lock(sink.mutex);
    return sink.listeners ? sink.listeners->size() : 0;
}

void Debug::ClearLogListeners()
{
    Remove(Unlist([](const Listener&) { return true; }, false));
}

Debug::Capture::Capture(bool echo) : m_Echo(echo)
{
    Sink& sink = TheSink();
    std::lock_guard lock(sink.mutex);
    // The sink keeps this raw address, so a Capture must stay where it was built; its deleted copy
    // operations ensure that.
    sink.captures.push_back(this);
}

Debug::Capture::~Capture()
{
    // Taking the lock means no Write is still appending to this capture when its lines are freed.
    Sink& sink = TheSink();
    std::lock_guard lock(sink.mutex);
    std::erase(sink.captures, this);
}

std::vector<LogLine> Debug::Capture::lines() const
{
    // Returns a copy, because other threads may append as soon as the lock is released.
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
    // An empty `text` is found in every line, so the answer is then whether anything was recorded.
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
