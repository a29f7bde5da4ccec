#pragma once
// The one logging facade of the framework and the game. Every line carries a LogFlag and is written only when that
// flag is in the process-wide mask (CurLogFlag, 7 until the configuration asset replaces it). Log adds nothing to the
// text: callers put their own bracketed tags into the message.
//
// Decisions:
// - The mask is an atomic int read relaxed: any thread may log, and a changed mask is seen at the next read.
// - Filtering happens before any text is built, so a suppressed line costs one mask test (the operations are
//   templates over the message type for that reason).
// - A message is written in its text form (LogText.h): strings as they are, bools as "True"/"False", numbers in
//   their shortest round-trip form, exceptions by what().
// - World::Reset puts the mask back to 7 so every test starts with the default.
#include "Engine/Core/Debug.h"
#include "Engine/Math/Color.h"
#include "LumoFramework/Scripts/Framework/DebugModule/LogText.h"

#include <atomic>
#include <exception>
#include <fmt/format.h>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

namespace Lumo
{

class Log
{
public:
    enum class LogFlag : int
    {
        None = 0,
        Normal = 1,
        Warning = 2,
        Error = 4,
        Exception = 8,
        Editor = 16,
        Android = 32,
        SDK = 64,
        SDK_ERROR = 128,
        Net = 256,
        Net_ERROR = 512,
        AD = 1024,
        AD_ERROR = 2048,
        Framework = 4096,
        Framework_ERROR = 8192,
        Game = 16384,
        Game_ERROR = 32768,
        TMP_Event = 65536,
        ALL = 2147483647,
    };

    static constexpr int kDefaultLogFlag = 7;

    static int CurLogFlag() { return s_CurLogFlag.load(std::memory_order_relaxed); }
    static void SetCurLogFlag(int mask);
    static bool IsEnabled(LogFlag flag) { return (static_cast<int>(flag) & CurLogFlag()) != 0; }

    template <typename T>
    requires(!std::is_base_of_v<std::exception, T>) static void i(const T& msg, LogFlag flag = LogFlag::Normal)
    {
        if (IsEnabled(flag))
            Engine::Debug::Log(ToLogText(msg));
    }

    template <typename T>
    static void w(const T& msg, LogFlag flag = LogFlag::Warning)
    {
        if (IsEnabled(flag))
            Engine::Debug::LogWarning(ToLogText(msg));
    }

    template <typename T>
    requires(!std::is_base_of_v<std::exception, T>) static void e(const T& msg, LogFlag flag = LogFlag::Error)
    {
        if (IsEnabled(flag))
            Engine::Debug::LogError(ToLogText(msg));
    }

    static void e(const std::exception& ex, LogFlag flag = LogFlag::Exception)
    {
        if (IsEnabled(flag))
            Engine::Debug::LogException(ex);
    }

    template <typename T>
    static void log(const T& msg, LogFlag flag = LogFlag::Normal)
    {
        if (IsEnabled(flag))
            Engine::Debug::Log(ToLogText(msg));
    }

    template <typename T>
    static void logError(const T& msg, LogFlag flag = LogFlag::Normal)
    {
        if (IsEnabled(flag))
            Engine::Debug::LogError(ToLogText(msg));
    }

    // `format` uses positional "{0}" placeholders; each argument is inserted in its text form.
    template <typename... Args>
    static void LogErrorFormat(std::string_view format, LogFlag flag, const Args&... args)
    {
        if (IsEnabled(flag))
            Engine::Debug::LogError(fmt::format(fmt::runtime(format), ToLogText(args)...));
    }

    template <typename T>
    static void log(const T& msg, Engine::Color color, LogFlag flag = LogFlag::Normal)
    {
        if (IsEnabled(flag))
            Engine::Debug::Log(AddColor(msg, color));
    }

    template <typename T>
    static void logRed(const T& msg, LogFlag flag = LogFlag::Normal)
    {
        log(msg, Engine::Color(1, 0, 0), flag);
    }
    template <typename T>
    static void logGreen(const T& msg, LogFlag flag = LogFlag::Normal)
    {
        log(msg, Engine::Color(0, 1, 0), flag);
    }
    template <typename T>
    static void logBlue(const T& msg, LogFlag flag = LogFlag::Normal)
    {
        log(msg, Engine::Color(0, 0, 1), flag);
    }
    template <typename T>
    static void logCyan(const T& msg, LogFlag flag = LogFlag::Normal)
    {
        log(msg, Engine::Color(0, 1, 1), flag);
    }
    template <typename T>
    static void logMagenta(const T& msg, LogFlag flag = LogFlag::Normal)
    {
        log(msg, Engine::Color(1, 0, 1), flag);
    }

    template <typename T>
    static void Log_FrameWork(const T& msg)
    {
        log(msg, Engine::Color(0.5f, 0.5f, 0.5f), LogFlag::Framework);
    }
    template <typename T>
    static void ErrorLog_FrameWork(const T& msg)
    {
        ErrorAt(msg, LogFlag::Framework_ERROR);
    }
    template <typename T>
    static void Log_Game(const T& msg)
    {
        InfoAt(msg, LogFlag::Game);
    }
    template <typename T>
    static void ErrorLog_Game(const T& msg)
    {
        ErrorAt(msg, LogFlag::Game_ERROR);
    }
    template <typename T>
    static void Log_SDK(const T& msg)
    {
        InfoAt(msg, LogFlag::SDK);
    }
    template <typename T>
    static void ErrorLog_SDK(const T& msg)
    {
        ErrorAt(msg, LogFlag::SDK_ERROR);
    }
    template <typename T>
    static void Log_AD(const T& msg)
    {
        InfoAt(msg, LogFlag::AD);
    }
    template <typename T>
    static void ErrorLog_AD(const T& msg)
    {
        ErrorAt(msg, LogFlag::AD_ERROR);
    }
    template <typename T>
    static void Log_Net(const T& msg)
    {
        InfoAt(msg, LogFlag::Net);
    }
    template <typename T>
    static void ErrorLog_Net(const T& msg)
    {
        ErrorAt(msg, LogFlag::Net_ERROR);
    }
    template <typename T>
    static void Log_Editor(const T& msg)
    {
        InfoAt(msg, LogFlag::Editor);
    }
    template <typename T>
    static void Log_Android(const T& msg)
    {
        InfoAt(msg, LogFlag::Android);
    }
    template <typename T>
    static void Log_TmpEvent(const T& msg, Engine::Color color = Engine::Color(0, 0, 0, 0))
    {
        log(msg, color, LogFlag::TMP_Event);
    }

    // Written whatever the mask.
    template <typename T>
    static void logShow(const T& msg)
    {
        Engine::Debug::Log(ToLogText(msg));
    }

    // "<color=#RRGGBB>" + text + "</color>"; alpha is ignored.
    template <typename T>
    static std::string AddColor(const T& msg, Engine::Color color)
    {
        return fmt::format("{0}{1}{2}", ColorTag(color), ToLogText(msg), "</color>");
    }

    static std::string ColorTag(Engine::Color color);

private:
    template <typename T>
    static void InfoAt(const T& msg, LogFlag flag)
    {
        if (IsEnabled(flag))
            Engine::Debug::Log(ToLogText(msg));
    }
    template <typename T>
    static void ErrorAt(const T& msg, LogFlag flag)
    {
        if (IsEnabled(flag))
            Engine::Debug::LogError(ToLogText(msg));
    }

    static void RegisterReset();

    static inline std::atomic<int> s_CurLogFlag{kDefaultLogFlag};
};

constexpr Log::LogFlag operator|(Log::LogFlag a, Log::LogFlag b)
{
    return static_cast<Log::LogFlag>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr Log::LogFlag operator&(Log::LogFlag a, Log::LogFlag b)
{
    return static_cast<Log::LogFlag>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr Log::LogFlag operator~(Log::LogFlag a)
{
    return static_cast<Log::LogFlag>(~static_cast<int>(a));
}

} // namespace Lumo
