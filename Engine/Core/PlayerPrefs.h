#pragma once
// The engine's plain preference store: int, float and string values by key, kept in memory and written to
// "prefs.json" in persistentDataPath. Loaded lazily on first use (and again when persistentDataPath changes).
// Save writes the whole file atomically: a temp file beside it, fsync, rename, fsync of the folder. A file that is
// unreadable, too large, not a JSON object, or holds values of other kinds gives defaults for what it cannot use,
// with exactly one log line; the next Save replaces the file whole. Values are typed: GetInt of a key holding a
// float or string returns the default. The player saves dirty values on pause and on quit.
// World::Reset drops the in-memory cache without saving. Main thread only.
#include <string>

namespace Engine
{

class PlayerPrefs
{
public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Returns false (after logging) when the file could not be written.
    static bool Save();
    static bool isDirty();
    static std::string filePath();
    static void DropCache();
};

} // namespace Engine
