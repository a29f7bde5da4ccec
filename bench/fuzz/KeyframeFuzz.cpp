// Keyframe clip text: a clip or none with a log line.
#include "Engine/Animation/KeyframeClip.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Engine::Debug::Capture quiet;
    Engine::KeyframeClip::Parse(Fuzz::Text(data, size), "fuzz");
    return 0;
}
