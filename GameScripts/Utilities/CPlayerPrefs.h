#pragma once
// Typed saved values over the native key-value store. Each value is written as text, encrypted (CryptoUtility
// under Constants::CryptoKey, Base64) and stored under its clear key; an empty text is stored as it is.
// No state of its own: every read goes to the store, every write goes straight through. Main thread only.
//
// Decisions:
// - Numbers are written in the invariant form (Lumo::InvariantNumber) whatever the device's locale, and read back the
//   same way, so a locale change between a write and a read cannot corrupt a value.
// - A stored text that does not decrypt, or that does not parse as the number asked for, reads as the caller's
//   default (for strings and doubles too) and logs one warning per key and run; the value is never logged.
// - bool is "1" / "0" through the int form; any other number reads as false.
#include <cstdint>
#include <string>

class CPlayerPrefs
{
public:
    static std::string GetString(const std::string& key, const std::string& defaultValue = "", bool crypto = true);
    static void SetString(const std::string& key, const std::string& value, bool crypto = true);
    static int GetInt(const std::string& key, int defaultValue = 0, bool crypto = true);
    static void SetInt(const std::string& key, int value, bool crypto = true);
    static bool GetBool(const std::string& key, bool defaultValue = false, bool crypto = true);
    static void SetBool(const std::string& key, bool value, bool crypto = true);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f, bool crypto = true);
    static void SetFloat(const std::string& key, float value, bool crypto = true);
    static std::int64_t GetLong(const std::string& key, std::int64_t defaultValue = 0, bool crypto = true);
    static void SetLong(const std::string& key, std::int64_t value, bool crypto = true);
    static double GetDouble(const std::string& key, double defaultValue = 0.0, bool crypto = true);
    static void SetDouble(const std::string& key, double value, bool crypto = true);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

private:
    template <class T>
    static T GetNumber(const std::string& key, T defaultValue, bool crypto);
    static std::string DoubleToString(double target);
};
