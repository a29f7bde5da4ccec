#pragma once
// The key-value library's log levels; each name is the name of a constant of com.tencent.mmkv.MMKVLogLevel,
// which is how AndroidMMKV finds the constant to pass.
namespace Kelvo::MMKV
{

enum class LogLevel
{
    LevelDebug = 0,
    LevelInfo = 1,
    LevelWarning = 2,
    LevelError = 3,
    LevelNone = 4,
};

const char* LogLevelName(LogLevel level);

} // namespace Kelvo::MMKV
