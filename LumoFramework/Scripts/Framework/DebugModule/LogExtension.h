#pragma once
// Flag arithmetic on a log mask held by the caller; the AddFlag / RemoveFlag forms also store the result back.
#include "LumoFramework/Scripts/Framework/DebugModule/Log.h"

#include <initializer_list>

namespace Lumo
{

class LogExtension
{
public:
    using LogFlag = Log::LogFlag;

    static LogFlag AddFlag(LogFlag& mask, LogFlag add) { return mask = mask | add; }
    static LogFlag AddFlag(LogFlag& mask, std::initializer_list<LogFlag> adds)
    {
        for (LogFlag add : adds)
            mask = mask | add;
        return mask;
    }
    static LogFlag RemoveFlag(LogFlag& mask, LogFlag remove) { return mask = mask & ~remove; }

    static bool IsHasFlag(LogFlag mask, LogFlag flag) { return (mask & flag) != LogFlag::None; }
    // True when every given flag is set (so an empty list is true).
    static bool IsHasFlag(LogFlag mask, std::initializer_list<LogFlag> flags)
    {
        for (LogFlag flag : flags)
            if (!IsHasFlag(mask, flag))
                return false;
        return true;
    }
};

} // namespace Lumo
