/*
 * Turns a log level into a constant's name, returned as a string literal, so the pointer stays
 * valid and must not be freed.
 */
#include "NativeBridges/MMKV/LogLevel.h"

namespace Kelvo::MMKV
{

const char* LogLevelName(LogLevel level)
{
    switch (level)
    {
    case LogLevel::LevelDebug:
        return "LevelDebug";
    case LogLevel::LevelInfo:
        return "LevelInfo";
    case LogLevel::LevelWarning:
        return "LevelWarning";
    case LogLevel::LevelError:
        return "LevelError";
    case LogLevel::LevelNone:
        return "LevelNone";
    }
    // Only a value cast from outside the enumerators, such as 7, gets here.
    return "LevelNone";
}

} // namespace Kelvo::MMKV
