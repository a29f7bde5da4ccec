/*
 * Maps library log levels to the engine's three severities after one threshold test.
 */
#include "Sdk/Android/MMKVLogger.h"

#include "Engine/Core/Debug.h"

#include <string>

namespace Sdk
{

void MMKVLogger::Write(MMKVLogLevel level, std::string_view message) const
{
    // LevelNone must be refused by name: at threshold LevelNone, 4 < 4 is false and it would pass.
    if (level == MMKVLogLevel::LevelNone || level < m_Level.load())
        return;
    std::string line = "[MMKV] " + std::string(message);
    switch (level)
    {
    case MMKVLogLevel::LevelWarning:
        Engine::Debug::LogWarning(line);
        break;
    case MMKVLogLevel::LevelError:
        Engine::Debug::LogError(line);
        break;
    default:
        Engine::Debug::Log(line);
        break;
    }
}

} // namespace Sdk
