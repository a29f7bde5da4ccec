#pragma once
// An abstract key-value store with typed put and get operations. AndroidMMKV is the store the game uses;
// EditorMMKV keeps the same operations over the engine's preference store.
#include "NativeBridges/MMKV/LogLevel.h"

#include <cstdint>
#include <string>

namespace Kelvo::MMKV
{

class BaseMMKV
{
public:
    virtual ~BaseMMKV() = default;

    virtual void Init() = 0;
    virtual bool HasKey(const std::string& key) = 0;
    virtual void RemoveKey(const std::string& key) = 0;
    virtual void CleanAll() = 0;
    virtual void SetLogLevel(LogLevel level) = 0;
    virtual bool PutString(const std::string& key, const std::string& value) = 0;
    virtual bool PutBool(const std::string& key, bool value) = 0;
    virtual bool PutInt(const std::string& key, int value) = 0;
    virtual bool PutLong(const std::string& key, std::int64_t value) = 0;
    virtual bool PutFloat(const std::string& key, float value) = 0;
    virtual bool PutDouble(const std::string& key, double value) = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue) = 0;
    virtual bool GetBool(const std::string& key, bool defaultValue) = 0;
    virtual int GetInt(const std::string& key, int defaultValue) = 0;
    virtual std::int64_t GetLong(const std::string& key, std::int64_t defaultValue) = 0;
    virtual float GetFloat(const std::string& key, float defaultValue) = 0;
    virtual double GetDouble(const std::string& key, double defaultValue) = 0;
};

} // namespace Kelvo::MMKV
