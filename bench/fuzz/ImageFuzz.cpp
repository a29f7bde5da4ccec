// Image bytes: a decoded image within the size limit or nothing with a log line.
#include "Engine/Render/Image.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Engine::Debug::Capture quiet;
    Engine::Render::Image::Decode(std::span<const uint8_t>(data, size), "fuzz.png");
    return 0;
}
