#pragma once
// The component that owns the store: when it starts it keeps its object across scene loads, becomes the running
// helper and creates and initialises an AndroidMMKV. A failed Init leaves the exception to the engine's frame
// guard (which logs it) with the helper and its uninitialised store already in place, so the facade keeps working
// on defaults for the rest of the run.
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Core/Ref.h"
#include "NativeBridges/MMKV/BaseMMKV.h"

#include <memory>

namespace Kelvo::MMKV
{

class MMKVHelper : public Engine::MonoBehaviour
{
public:
    static Engine::Ref<MMKVHelper> Helper() { return _instance; }
    BaseMMKV* MMKV() const { return _mmkv.get(); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    static inline Engine::Ref<MMKVHelper> _instance;
    std::unique_ptr<BaseMMKV> _mmkv;
};

} // namespace Kelvo::MMKV
