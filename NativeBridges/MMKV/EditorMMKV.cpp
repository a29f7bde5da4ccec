/*
 * Maps the typed operations onto string, int and float entries of PlayerPrefs: bools become ints,
 * while longs and doubles become text through InvariantNumber. Each put ends in Saved, which
 * writes the preferences out and supplies the result. A getter has to read the kind of entry its
 * put wrote, so the two must change together.
 */
#include "NativeBridges/MMKV/EditorMMKV.h"

#include "Engine/Core/PlayerPrefs.h"
#include "LumoFramework/Scripts/Tools/InvariantNumber.h"

namespace Kelvo::MMKV
{

using Engine::PlayerPrefs;
using Lumo::InvariantNumber;

namespace
{
bool Saved()
{
    PlayerPrefs::Save();
    return true;
}
} // namespace

bool EditorMMKV::HasKey(const std::string& key)
{
    return PlayerPrefs::HasKey(key);
}

void EditorMMKV::RemoveKey(const std::string& key)
{
    PlayerPrefs::DeleteKey(key);
}

void EditorMMKV::CleanAll()
{
    PlayerPrefs::DeleteAll();
}

bool EditorMMKV::PutString(const std::string& key, const std::string& value)
{
    PlayerPrefs::SetString(key, value);
    return Saved();
}

bool EditorMMKV::PutBool(const std::string& key, bool value)
{
    PlayerPrefs::SetInt(key, value ? 1 : 0);
    return Saved();
}

bool EditorMMKV::PutInt(const std::string& key, int value)
{
    PlayerPrefs::SetInt(key, value);
    return Saved();
}

bool EditorMMKV::PutLong(const std::string& key, std::int64_t value)
{
    // Text, because an int entry is too narrow: 5000000000 does not fit in 32 bits but is kept
    // whole as "5000000000".
    PlayerPrefs::SetString(key, InvariantNumber::ToText(value));
    return Saved();
}

bool EditorMMKV::PutFloat(const std::string& key, float value)
{
    PlayerPrefs::SetFloat(key, value);
    return Saved();
}

bool EditorMMKV::PutDouble(const std::string& key, double value)
{
    // Text again, since a float entry would keep only about seven significant digits.
    PlayerPrefs::SetString(key, InvariantNumber::ToText(value));
    return Saved();
}

std::string EditorMMKV::GetString(const std::string& key, const std::string& defaultValue)
{
    return PlayerPrefs::GetString(key, defaultValue);
}

bool EditorMMKV::GetBool(const std::string& key, bool defaultValue)
{
    // Only a stored 1 reads as true; a 2 left under the key by PutInt gives false. The default
    // takes the same 0 or 1 form, so a missing key returns it unchanged.
    return PlayerPrefs::GetInt(key, defaultValue ? 1 : 0) == 1;
}

int EditorMMKV::GetInt(const std::string& key, int defaultValue)
{
    return PlayerPrefs::GetInt(key, defaultValue);
}

std::int64_t EditorMMKV::GetLong(const std::string& key, std::int64_t defaultValue)
{
    // The default goes in as text, so a missing key takes the same parse path: 7 becomes "7" and
    // parses back to 7. The value_or covers a key holding other text, such as "abc" from
    // PutString.
    std::string text = PlayerPrefs::GetString(key, InvariantNumber::ToText(defaultValue));
    return InvariantNumber::Parse<std::int64_t>(text).value_or(defaultValue);
}

float EditorMMKV::GetFloat(const std::string& key, float defaultValue)
{
    return PlayerPrefs::GetFloat(key, defaultValue);
}

double EditorMMKV::GetDouble(const std::string& key, double defaultValue)
{
    std::string text = PlayerPrefs::GetString(key, InvariantNumber::ToText(defaultValue));
    return InvariantNumber::Parse<double>(text).value_or(defaultValue);
}

} // namespace Kelvo::MMKV
