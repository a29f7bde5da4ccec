/*
 * Moves engine log messages to a text file and to a short list of display lines. HandleLog runs on
 * the logging thread and only stores text under s_Lock, while Update and OnDestroy drain the file
 * queue through WritePending. InitDebuggerLog fixes the output path and subscribes, so it has to
 * run before messages can arrive.
 */
#include "LumoFramework/Scripts/Framework/DebugModule/DebugLogger.h"

#include "Engine/Core/Application.h"
#include "Engine/Core/World.h"
#include "LumoFramework/Scripts/Framework/DebugModule/Log.h"

#include <cstdio>
#include <filesystem>

namespace Lumo
{

namespace
{

bool AppendLine(const std::string& path, const std::string& line)
{
    std::FILE* file = std::fopen(path.c_str(), "ab");
    if (!file)
        return false;
    bool written = std::fwrite(line.data(), 1, line.size(), file) == line.size() && std::fputc('\n', file) != EOF;
    // Closing comes first in the test so the handle is released even after a short write; fclose
    // also reports errors from flushing buffered data.
    return std::fclose(file) == 0 && written;
}

} // namespace

void DebugLogger::InitDebuggerLog(const std::string& dumpPath, bool dump2File, bool dump2Screen)
{
    Log::i("Init[DebugLogger]");
    m_Dump2File = dump2File;
    m_DumpPath = dumpPath.empty() ? Engine::Application::persistentDataPath() : dumpPath;
    m_Outpath = m_DumpPath + "/outLog.txt";
    Log::i("日志记录文件：" + m_Outpath);
    if (dump2File)
    {
        // The error_code overload keeps a failed removal from throwing.
        std::error_code ec;
        std::filesystem::remove(m_Outpath, ec);
    }
    // Id 0 means not subscribed, so a repeated call changes the path and switch without
    // registering a second listener.
    if ((dump2File || dump2Screen) && m_ListenerId == 0)
        m_ListenerId = Engine::Debug::AddLogListener(Engine::Debug::LogListener::Bind(this, &DebugLogger::HandleLog));
}

std::vector<std::string> DebugLogger::screenLines()
{
    std::lock_guard lock(s_Lock);
    return {m_Lines.begin(), m_Lines.end()};
}

void DebugLogger::Awake()
{
    Engine::World::RegisterReset("Lumo.DebugLogger",
                                 []
                                 {
                                     std::lock_guard lock(s_Lock);
                                     m_Lines.clear();
                                     m_WriteTxt.clear();
                                 });
}

void DebugLogger::Update()
{
    if (m_Dump2File)
        WritePending();
}

void DebugLogger::OnDestroy()
{
    if (m_ListenerId != 0)
        Engine::Debug::RemoveLogListener(m_ListenerId);
    m_ListenerId = 0;
    if (m_Dump2File)
        WritePending();
}

void DebugLogger::HandleLog(std::string_view message, Engine::LogType type)
{
    if (m_Dump2File)
    {
        std::lock_guard lock(s_Lock);
        m_WriteTxt.emplace_back(message);
    }
    // The queue lock has ended by here: SaveLog takes the same non-recursive mutex and would
    // deadlock inside that scope.
    if (type != Engine::LogType::Log)
        SaveLog(message);
}

void DebugLogger::WritePending()
{
    std::deque<std::string> pending;
    {
        std::lock_guard lock(s_Lock);
        pending.swap(m_WriteTxt);
    }
    while (!pending.empty() && AppendLine(m_Outpath, pending.front()))
        pending.pop_front();
    if (pending.empty())
        return;
    std::lock_guard lock(s_Lock); // put the unwritten lines back ahead of those logged meanwhile
    // Keeps log order: with b and c unwritten and d queued meanwhile, the queue becomes b, c, d.
    pending.insert(pending.end(), m_WriteTxt.begin(), m_WriteTxt.end());
    m_WriteTxt.swap(pending);
}

void DebugLogger::SaveLine(const std::vector<std::string>& texts)
{
    std::string line;
    for (std::size_t i = 0; i < texts.size(); ++i)
        line += (i == 0 ? "" : ", ") + texts[i];
    std::lock_guard lock(s_Lock);
    // Tested before the append: 20 held lines grow to 21, and after that each new line pushes one
    // out.
    if (m_Lines.size() > kMaxScreenLines)
        m_Lines.pop_front();
    m_Lines.push_back(std::move(line));
}

} // namespace Lumo
