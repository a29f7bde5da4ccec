#pragma once
// Developer log recorder on "[Tools]/DebugLogger"; nothing in the game creates it. Once InitDebuggerLog subscribed it
// to the engine's log, every line is queued for "<dump path>/outLog.txt", which Update appends once per frame (the
// file opened and closed per line, so it stays complete if the process dies), and warnings, errors and exceptions
// become screen lines (at most 21, the oldest dropped first).
//
// Decisions:
// - Log lines arrive on the thread that logged them, so both line lists are behind one lock; Update writes the file
//   outside it.
// - The engine keeps no stack traces: a screen line is the message alone (no trace line after it), and there is no
//   stack dump. The engine has no immediate-mode GUI either: the screen lines are kept for screenLines(), and the
//   screen switch is not stored, it only takes part in deciding whether to subscribe.
// - Lines are queued for the file only while the file switch is on: with it off nothing would ever take them.
// - A line stays queued until it was written, so a file that cannot be opened is retried at the next frame.
// - OnDestroy unsubscribes, then writes what is still queued: the last frame's lines are not lost.
// - The application counts as running whenever code runs (the engine has no editor mode), so SaveLog always keeps
//   its line.
// - World::Reset empties both lists (registered by the first logger's Awake).
#include "Engine/Core/Debug.h"
#include "LumoFramework/Scripts/Framework/DebugModule/LogText.h"
#include "LumoFramework/Scripts/Framework/SingletonModule/TMonoSingleton.h"

#include <atomic>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Lumo
{

class DebugLogger : public TMonoSingleton<DebugLogger>
{
public:
    static constexpr TMonoSingletonName singletonName{"[Tools]/DebugLogger"};
    static constexpr std::size_t kMaxScreenLines = 20; // kept before the next line is appended

    // An empty dumpPath means the persistent data folder. With dump2File an existing output file is deleted.
    void InitDebuggerLog(const std::string& dumpPath, bool dump2File, bool dump2Screen);

    // Any thread. Joins the objects' texts with ", " into one screen line.
    template <typename... T>
    static void SaveLog(const T&... objs)
    {
        SaveLine(std::vector<std::string>{ToLogText(objs)...});
    }

    static std::vector<std::string> screenLines();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void HandleLog(std::string_view message, Engine::LogType type);
    void WritePending();
    static void SaveLine(const std::vector<std::string>& texts);

    static inline std::mutex s_Lock;
    static inline std::deque<std::string> m_Lines;
    static inline std::deque<std::string> m_WriteTxt;

    std::string m_DumpPath;
    std::atomic<bool> m_Dump2File{true};
    std::string m_Outpath;
    int m_ListenerId = 0;
};

} // namespace Lumo
