// Template text: Parse gives a template or none with log lines; any exception, crash or report is a finding.
#include "Engine/Core/World.h"
#include "Engine/Reflection/EngineComponents.h"
#include "Engine/Reflection/GameObjectTemplate.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Engine::RegisterEngineComponents();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Engine::Debug::Capture quiet;
    Engine::GameObjectTemplate::Parse(Fuzz::Text(data, size), "Fuzz", "fuzz.template.json",
                                      [](const std::string&, const Engine::AssetType&) { return nullptr; });
    return 0;
}
