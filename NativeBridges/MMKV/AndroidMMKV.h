#pragma once
// The store over the default instance of the Android key-value library, reached through the Java bridge.
// Init fails with "not find Application" when no application context is found and with "MMKV Initialize Failed"
// when the library gives no default instance; after a failed Init every put returns false and stores nothing,
// every get returns its default and HasKey is false, while SetLogLevel still reaches the library.
#include "Engine/Android/AndroidJavaObject.h"
#include "NativeBridges/MMKV/BaseMMKV.h"

namespace Kelvo::MMKV
{

class AndroidMMKV : public BaseMMKV
{
public:
    static constexpr const char* MMKVClass = "com.tencent.mmkv.MMKV";
    static constexpr const char* MMKVLogLevelClass = "com.tencent.mmkv.MMKVLogLevel";
    static constexpr const char* METHOD_INIT = "initialize";
    static constexpr const char* METHOD_MMKV = "defaultMMKV";
    static constexpr const char* METHOD_ENCODE = "encode";
    static constexpr const char* METHOD_HASKEY = "containsKey";
    static constexpr const char* METHOD_REMOVE = "removeValueForKey";
    static constexpr const char* METHOD_CLEAN = "clearAll";
    static constexpr const char* METHOD_LOGLEVEL = "setLogLevel";

    void Init() override;
    bool HasKey(const std::string& key) override;
    void RemoveKey(const std::string& key) override;
    void CleanAll() override;
    void SetLogLevel(LogLevel level) override;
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

private:
    template <class T>
    bool Encode(const std::string& key, const T& value);
    template <class T>
    T Decode(const char* method, const std::string& key, const T& defaultValue);

    Engine::AndroidJavaObject _mmkv;
    bool _isInitialized = false;
};

} // namespace Kelvo::MMKV
