// Atlas description text: a description or none with a log line.
#include "Engine/Render/SpriteAtlas.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Engine::Debug::Capture quiet;
    Engine::SpriteAtlas::ParseDescription(Fuzz::Text(data, size), "fuzz.atlas.json");
    return 0;
}
