#pragma once
// The desktop stand-in of Android's SharedPreferences files: named string maps, each kept as
// "<data>/sdk/shared_prefs/<name>.json" (a JSON object of texts), read through a Context's
// getSharedPreferences(name, mode) and written by the SDK stand-ins that store values there on a phone (the consent
// SDK's IAB TCF strings).
//
// Decisions:
// - A name is a file name: letters, digits, '.', '_' and '-', not starting with '.', at most 128 characters;
//   another name is refused (reads answer nothing, writes are dropped) with an error line.
// - Writes go to a temporary file renamed over the old one, so a crash leaves the previous file or the new one.
// - A missing or malformed file reads as empty; values other than texts are skipped.
// Any thread: one lock guards every file.
#include <optional>
#include <string>

namespace Sdk
{

class SharedPreferencesStore
{
public:
    static std::optional<std::string> GetString(const std::string& name, const std::string& key);
    static void PutString(const std::string& name, const std::string& key, const std::string& value);
    static void Remove(const std::string& name, const std::string& key);

    static std::string FilePath(const std::string& name);
    static bool IsValidName(const std::string& name);
};

} // namespace Sdk
