#pragma once
// The key-value library's own log: lines "[MMKV] ..." in the engine log, filtered by the library's log level
// (Info until the game lowers it). Shared by the library class and its stores; the level may change from any
// thread.
#include <atomic>
#include <string_view>

namespace Sdk
{

enum class MMKVLogLevel
{
    LevelDebug = 0,
    LevelInfo = 1,
    LevelWarning = 2,
    LevelError = 3,
    LevelNone = 4,
};

class MMKVLogger
{
public:
    void SetLevel(MMKVLogLevel level) { m_Level.store(level); }
    MMKVLogLevel level() const { return m_Level.load(); }
    void Write(MMKVLogLevel level, std::string_view message) const;

private:
    std::atomic<MMKVLogLevel> m_Level{MMKVLogLevel::LevelInfo};
};

} // namespace Sdk
