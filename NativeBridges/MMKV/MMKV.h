#pragma once
// The static facade of the key-value store: Init creates the scene object "MMKV" with an MMKVHelper, whose store
// exists from the helper's Start (before the next frame's updates). Every other call forwards to the store of the
// running helper; the saves drop the store's result. Before the helper has started, or once it is gone, there is
// no store and the facade answers like an uninitialised one: defaults, no writes, HasKey false.
#include "NativeBridges/MMKV/LogLevel.h"

#include <cstdint>
#include <string>

namespace Kelvo::MMKV
{

class MMKV
{
public:
    static void Init();
    static void SetLogLevel(LogLevel level);
    static bool HasKey(const std::string& key);
    static void RemoveKey(const std::string& key);
    static void CleanAll();

    static void SaveString(const std::string& key, const std::string& value);
    static void SaveBool(const std::string& key, bool value);
    static void SaveInt(const std::string& key, int value);
    static void SaveLong(const std::string& key, std::int64_t value);
    static void SaveFloat(const std::string& key, float value);
    static void SaveDouble(const std::string& key, double value);

    static std::string GetString(const std::string& key, const std::string& defaultValue);
    static bool GetBool(const std::string& key, bool defaultValue);
    static int GetInt(const std::string& key, int defaultValue);
    static std::int64_t GetLong(const std::string& key, std::int64_t defaultValue);
    static float GetFloat(const std::string& key, float defaultValue);
    static double GetDouble(const std::string& key, double defaultValue);
};

} // namespace Kelvo::MMKV
