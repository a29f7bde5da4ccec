/*
 * Creates the Android store when the component starts and publishes the helper through _instance
 * until it is destroyed.
 */
#include "NativeBridges/MMKV/MMKVHelper.h"

#include "Engine/Core/GameObject.h"
#include "NativeBridges/MMKV/AndroidMMKV.h"

namespace Kelvo::MMKV
{

void MMKVHelper::Start()
{
    Engine::Object::DontDestroyOnLoad(gameObject());
    _instance = this;
    _mmkv = std::make_unique<AndroidMMKV>();
    // This may throw, but _mmkv is already set, so callers still find a store that answers with
    // defaults.
    _mmkv->Init();
}

void MMKVHelper::OnDestroy()
{
    // The test keeps an older helper's destruction from clearing a newer one's registration.
    if (_instance == this)
        _instance.Reset();
}

} // namespace Kelvo::MMKV
