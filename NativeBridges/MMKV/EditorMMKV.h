#pragma once
// The same store over the engine's plain preference store, for runs off the device (the game never creates it).
// Every put saves the preference store at once and returns true. Longs and doubles are string entries: longs as
// decimal text, doubles in their shortest round-trip form, read back the same way (the default when the text
// does not parse).
#include "NativeBridges/MMKV/BaseMMKV.h"

namespace Kelvo::MMKV
{

class EditorMMKV : public BaseMMKV
{
public:
    void Init() override {}
    bool HasKey(const std::string& key) override;
    void RemoveKey(const std::string& key) override;
    void CleanAll() override;
    void SetLogLevel(LogLevel) override {}
    bool PutString(const std::string& key, const std::string& value) override;
    bool PutBool(const std::string& key, bool value) override;
    bool PutInt(const std::string& key, int value) override;
    bool PutLong(const std::string& key, std::int64_t value) override;
    bool PutFloat(const std::string& key, float value) override;
    bool PutDouble(const std::string& key, double value) override;
    std::string GetString(const std::string& key, const std::string& defaultValue) override;
    bool GetBool(const std::string& key, bool defaultValue) override;
    int GetInt(const std::string& key, int defaultValue) override;
    std::int64_t GetLong(const std::string& key, std::int64_t defaultValue) override;
    float GetFloat(const std::string& key, float defaultValue) override;
    double GetDouble(const std::string& key, double defaultValue) override;
};

} // namespace Kelvo::MMKV
