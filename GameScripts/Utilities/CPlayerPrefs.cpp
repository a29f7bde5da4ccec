/*
 * Keeps each value as text in MMKV, encrypted when asked; numbers and booleans are turned into
 * text and take the same road as strings. Reading reverses this and ends in the caller's default
 * when the text is missing, empty, undecryptable or not a number. A key has to be read with the
 * same crypto flag it was written with, since the flag is not stored.
 */
#include "GameScripts/Utilities/CPlayerPrefs.h"

#include "Engine/Core/World.h"
#include "GameScripts/Utilities/CryptoUtility.h"
#include "LumoFramework/Scripts/Framework/DebugModule/Log.h"
#include "LumoFramework/Scripts/Tools/InvariantNumber.h"
#include "NativeBridges/MMKV/MMKV.h"

#include <mutex>
#include <optional>
#include <set>

using Kelvo::MMKV::MMKV;
using Lumo::InvariantNumber;

namespace
{

// Keys already reported as unreadable in this run.
std::set<std::string>& Reported()
{
    static std::set<std::string> keys;
    static std::once_flag once;
    // Registered once for the life of the process; after a world reset the emptied set lets a key
    // be reported again.
    std::call_once(once, [] { Engine::World::RegisterReset("Game.CPlayerPrefs", [] { keys.clear(); }); });
    return keys;
}

void ReportUnreadable(const std::string& key)
{
    // insert reports false for a key already in the set, which limits the warning to one per key.
    if (Reported().insert(key).second)
        Lumo::Log::w("[CPlayerPrefs] the saved value of \"" + key + "\" cannot be read; using the default");
}

// The stored text as the caller wrote it: nullopt when missing or empty, or (reported) when it does not decrypt.
std::optional<std::string> ReadText(const std::string& key, bool crypto)
{
    std::string stored = MMKV::GetString(key, "");
    // Empty text counts as missing, so a saved "" reads back as the caller's default.
    if (stored.empty())
        return std::nullopt;
    if (!crypto)
        return stored;
    std::optional<std::string> text = CryptoUtility::DecryptString(stored, Constants::CryptoKey());
    if (!text)
        ReportUnreadable(key);
    return text;
}

} // namespace

std::string CPlayerPrefs::GetString(const std::string& key, const std::string& defaultValue, bool crypto)
{
    return ReadText(key, crypto).value_or(defaultValue);
}

void CPlayerPrefs::SetString(const std::string& key, const std::string& value, bool crypto)
{
    // Empty text is stored as it is even with crypto on, because ReadText stops at empty text
    // before decrypting.
    if (value.empty() || !crypto)
    {
        MMKV::SaveString(key, value);
        return;
    }
    MMKV::SaveString(key, *CryptoUtility::EncryptString(value, Constants::CryptoKey()));
}

// Missing or empty values give the default silently; text that decrypts but does not parse as T,
// such as "abc" for an int, is reported first.
template <class T>
T CPlayerPrefs::GetNumber(const std::string& key, T defaultValue, bool crypto)
{
    if (!MMKV::HasKey(key))
        return defaultValue;
    std::optional<std::string> text = ReadText(key, crypto);
    if (!text)
        return defaultValue;
    std::optional<T> value = InvariantNumber::Parse<T>(*text);
    if (!value)
        ReportUnreadable(key);
    return value.value_or(defaultValue);
}

int CPlayerPrefs::GetInt(const std::string& key, int defaultValue, bool crypto)
{
    return GetNumber<int>(key, defaultValue, crypto);
}

void CPlayerPrefs::SetInt(const std::string& key, int value, bool crypto)
{
    SetString(key, InvariantNumber::ToText(value), crypto);
}

bool CPlayerPrefs::GetBool(const std::string& key, bool defaultValue, bool crypto)
{
    if (!MMKV::HasKey(key))
        return defaultValue;
    // The default travels as 1 or 0, so it survives an unreadable value. Any other stored number,
    // such as 2, reads as false.
    return GetInt(key, defaultValue ? 1 : 0, crypto) == 1;
}

void CPlayerPrefs::SetBool(const std::string& key, bool value, bool crypto)
{
    SetInt(key, value ? 1 : 0, crypto);
}

float CPlayerPrefs::GetFloat(const std::string& key, float defaultValue, bool crypto)
{
    return GetNumber<float>(key, defaultValue, crypto);
}

void CPlayerPrefs::SetFloat(const std::string& key, float value, bool crypto)
{
    SetString(key, InvariantNumber::ToText(value), crypto);
}

std::int64_t CPlayerPrefs::GetLong(const std::string& key, std::int64_t defaultValue, bool crypto)
{
    return GetNumber<std::int64_t>(key, defaultValue, crypto);
}

void CPlayerPrefs::SetLong(const std::string& key, std::int64_t value, bool crypto)
{
    SetString(key, InvariantNumber::ToText(value), crypto);
}

double CPlayerPrefs::GetDouble(const std::string& key, double defaultValue, bool crypto)
{
    return GetNumber<double>(key, defaultValue, crypto);
}

void CPlayerPrefs::SetDouble(const std::string& key, double value, bool crypto)
{
    SetString(key, DoubleToString(value), crypto);
}

bool CPlayerPrefs::HasKey(const std::string& key)
{
    return MMKV::HasKey(key);
}

void CPlayerPrefs::DeleteKey(const std::string& key)
{
    MMKV::RemoveKey(key);
}

void CPlayerPrefs::DeleteAll()
{
    MMKV::CleanAll();
}

std::string CPlayerPrefs::DoubleToString(double target)
{
    return InvariantNumber::ToText(target);
}
