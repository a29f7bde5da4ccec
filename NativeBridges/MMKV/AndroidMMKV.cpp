/*
 * Carries typed puts and gets over the Java bridge to one library object that Init fetches and
 * keeps in _mmkv. The puts go through Encode and the gets through Decode, which both test
 * _isInitialized, while HasKey, RemoveKey and CleanAll test the object itself. SetLogLevel needs
 * neither, since it calls a static Java method.
 */
#include "NativeBridges/MMKV/AndroidMMKV.h"

#include "Engine/Android/AndroidJavaClass.h"
#include "Engine/Android/JavaRuntime.h"
#include "Engine/Core/Debug.h"

#include <stdexcept>

namespace Kelvo::MMKV
{

namespace
{

// Gives an empty object instead of throwing when the activity or its context cannot be reached, so
// Init can report that with its own message.
Engine::AndroidJavaObject ApplicationContext()
{
    try
    {
        Engine::AndroidJavaClass player(Engine::JavaRuntime::PlayerClassName);
        auto activity = player.GetStatic<Engine::AndroidJavaObject>(Engine::JavaRuntime::CurrentActivityField);
        return activity.Call<Engine::AndroidJavaObject>("getApplicationContext");
    }
    catch (const std::exception&)
    {
        return {};
    }
}

} // namespace

void AndroidMMKV::Init()
{
    Engine::AndroidJavaObject context = ApplicationContext();
    if (!context)
        throw std::runtime_error("not find Application");
    try
    {
        Engine::AndroidJavaClass mmkv(MMKVClass);
        // The library must be initialised before it is asked for its default instance. The
        // returned root folder is used only for the log line.
        std::string root = mmkv.CallStatic<std::string>(METHOD_INIT, context);
        Engine::Debug::Log("mmkv root: " + root);
        _mmkv = mmkv.CallStatic<Engine::AndroidJavaObject>(METHOD_MMKV);
    }
    catch (const std::exception&)
    {
        // Clearing the object sends a bridge exception to the same test as a null instance, so
        // both end in one error.
        _mmkv = {};
    }
    if (!_mmkv)
        throw std::runtime_error("MMKV Initialize Failed");
    // Set last, because Encode and Decode call _mmkv without testing it once the flag is true.
    _isInitialized = true;
}

bool AndroidMMKV::HasKey(const std::string& key)
{
    return _mmkv && _mmkv.Call<bool>(METHOD_HASKEY, key);
}

void AndroidMMKV::RemoveKey(const std::string& key)
{
    if (_mmkv)
        _mmkv.Call(METHOD_REMOVE, key);
}

void AndroidMMKV::CleanAll()
{
    if (_mmkv)
        _mmkv.Call(METHOD_CLEAN);
}

// Works in two steps, finding the Java constant by name and then passing it to the setter. A
// failure in either is swallowed, so the caller cannot tell whether the level was applied.
void AndroidMMKV::SetLogLevel(LogLevel level)
{
    Engine::AndroidJavaObject constant;
    try
    {
        constant =
            Engine::AndroidJavaClass(MMKVLogLevelClass).GetStatic<Engine::AndroidJavaObject>(LogLevelName(level));
    }
    catch (const std::exception&)
    {
        return;
    }
    if (!constant)
        return;
    try
    {
        Engine::AndroidJavaClass(MMKVClass).CallStatic(METHOD_LOGLEVEL, constant);
    }
    catch (const std::exception&)
    {
    }
}

// One Java method name serves all the value types, so the type of value is what tells the
// overloads apart. As a private template it can be defined in this source file, next to the puts
// that use it.
template <class T>
bool AndroidMMKV::Encode(const std::string& key, const T& value)
{
    return _isInitialized && _mmkv.Call<bool>(METHOD_ENCODE, key, value);
}

template <class T>
T AndroidMMKV::Decode(const char* method, const std::string& key, const T& defaultValue)
{
    // With a default of 5, an uninitialised store returns 5 without touching Java; an initialised
    // one hands 5 to the Java method as its fallback.
    return _isInitialized ? _mmkv.Call<T>(method, key, defaultValue) : defaultValue;
}

bool AndroidMMKV::PutString(const std::string& key, const std::string& value)
{
    return Encode(key, value);
}

bool AndroidMMKV::PutBool(const std::string& key, bool value)
{
    return Encode(key, value);
}

bool AndroidMMKV::PutInt(const std::string& key, int value)
{
    return Encode(key, value);
}

bool AndroidMMKV::PutLong(const std::string& key, std::int64_t value)
{
    return Encode(key, value);
}

bool AndroidMMKV::PutFloat(const std::string& key, float value)
{
    return Encode(key, value);
}

bool AndroidMMKV::PutDouble(const std::string& key, double value)
{
    return Encode(key, value);
}

// Each getter must pair its return type with the matching decode method, as the name is plain text
// that the compiler cannot check.
std::string AndroidMMKV::GetString(const std::string& key, const std::string& defaultValue)
{
    return Decode<std::string>("decodeString", key, defaultValue);
}

bool AndroidMMKV::GetBool(const std::string& key, bool defaultValue)
{
    return Decode<bool>("decodeBool", key, defaultValue);
}

int AndroidMMKV::GetInt(const std::string& key, int defaultValue)
{
    return Decode<int>("decodeInt", key, defaultValue);
}

std::int64_t AndroidMMKV::GetLong(const std::string& key, std::int64_t defaultValue)
{
    return Decode<std::int64_t>("decodeLong", key, defaultValue);
}

float AndroidMMKV::GetFloat(const std::string& key, float defaultValue)
{
    return Decode<float>("decodeFloat", key, defaultValue);
}

double AndroidMMKV::GetDouble(const std::string& key, double defaultValue)
{
    return Decode<double>("decodeDouble", key, defaultValue);
}

} // namespace Kelvo::MMKV
