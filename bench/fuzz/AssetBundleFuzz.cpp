// An asset bundle file: opened or refused, then every entry loaded as every asset type the engine reads from
// bundles (templates, text, textures, audio), and the bundle unloaded with its assets.
#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/Reflection/EngineComponents.h"
#include "Engine/Render/Texture2D.h"
#include "Engine/Resources/AssetBundle.h"
#include "Engine/Resources/TextAsset.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Engine::RegisterEngineComponents();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Engine::Debug::Capture quiet;
    Engine::AssetBundle* bundle = Engine::AssetBundle::LoadFromFile(Fuzz::WriteScratch("fuzz.bundle", data, size));
    if (!bundle)
        return 0;
    for (const std::string& name : bundle->GetAllAssetNames())
    {
        bundle->LoadAsset<Engine::GameObject>(name);
        bundle->LoadAsset<Engine::TextAsset>(name);
        bundle->LoadAsset<Engine::Texture2D>(name);
        bundle->LoadAsset<Engine::AudioClip>(name);
    }
    bundle->Unload(true);
    Engine::Object::FlushDestroyQueue();
    return 0;
}
