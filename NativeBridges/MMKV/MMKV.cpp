/*
 * Forwards static calls to the store owned by the MMKVHelper component. Init only creates that
 * component; the other calls ask Store for the current store each time and keep no pointer between
 * calls. A missing store is handled here, while a store whose initialisation failed gives its own
 * fallback answers.
 */
#include "NativeBridges/MMKV/MMKV.h"

#include "Engine/Core/GameObject.h"
#include "NativeBridges/MMKV/MMKVHelper.h"

namespace Kelvo::MMKV
{

namespace
{

// Null when there is no helper or when the helper has no store yet. The helper owns the result, so
// use it at once and do not keep it.
BaseMMKV* Store()
{
    MMKVHelper* helper = MMKVHelper::Helper().Get();
    return helper ? helper->MMKV() : nullptr;
}

} // namespace

void MMKV::Init()
{
    // The store is built in the helper's Start, not here, so a GetInt with default 3 straight
    // after this call can still give 3.
    Engine::GameObject::Create("MMKV")->AddComponent<MMKVHelper>();
}

void MMKV::SetLogLevel(LogLevel level)
{
    if (BaseMMKV* store = Store())
        store->SetLogLevel(level);
}

bool MMKV::HasKey(const std::string& key)
{
    BaseMMKV* store = Store();
    // The null test must come first, as && then skips the call when there is no store.
    return store && store->HasKey(key);
}

void MMKV::RemoveKey(const std::string& key)
{
    if (BaseMMKV* store = Store())
        store->RemoveKey(key);
}

void MMKV::CleanAll()
{
    if (BaseMMKV* store = Store())
        store->CleanAll();
}

void MMKV::SaveString(const std::string& key, const std::string& value)
{
    // A write skipped for lack of a store leaves no sign for the caller.
    if (BaseMMKV* store = Store())
        store->PutString(key, value);
}

void MMKV::SaveBool(const std::string& key, bool value)
{
    if (BaseMMKV* store = Store())
        store->PutBool(key, value);
}

void MMKV::SaveInt(const std::string& key, int value)
{
    if (BaseMMKV* store = Store())
        store->PutInt(key, value);
}

void MMKV::SaveLong(const std::string& key, std::int64_t value)
{
    if (BaseMMKV* store = Store())
        store->PutLong(key, value);
}

void MMKV::SaveFloat(const std::string& key, float value)
{
    if (BaseMMKV* store = Store())
        store->PutFloat(key, value);
}

void MMKV::SaveDouble(const std::string& key, double value)
{
    if (BaseMMKV* store = Store())
        store->PutDouble(key, value);
}

std::string MMKV::GetString(const std::string& key, const std::string& defaultValue)
{
    BaseMMKV* store = Store();
    // The default serves at two levels: here when there is no store, and inside the store when the
    // key is absent.
    return store ? store->GetString(key, defaultValue) : defaultValue;
}

bool MMKV::GetBool(const std::string& key, bool defaultValue)
{
    BaseMMKV* store = Store();
    return store ? store->GetBool(key, defaultValue) : defaultValue;
}

int MMKV::GetInt(const std::string& key, int defaultValue)
{
    BaseMMKV* store = Store();
    return store ? store->GetInt(key, defaultValue) : defaultValue;
}

// Read a value with the getter of the type it was saved as; EditorMMKV, for one, keeps longs as
// text but ints as int entries.
std::int64_t MMKV::GetLong(const std::string& key, std::int64_t defaultValue)
{
    BaseMMKV* store = Store();
    return store ? store->GetLong(key, defaultValue) : defaultValue;
}

float MMKV::GetFloat(const std::string& key, float defaultValue)
{
    BaseMMKV* store = Store();
    return store ? store->GetFloat(key, defaultValue) : defaultValue;
}

double MMKV::GetDouble(const std::string& key, double defaultValue)
{
    BaseMMKV* store = Store();
    return store ? store->GetDouble(key, defaultValue) : defaultValue;
}

} // namespace Kelvo::MMKV
