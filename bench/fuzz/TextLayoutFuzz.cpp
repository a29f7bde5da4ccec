// Rich text markup and its layout with the default font; the first byte picks the wrap width and alignment.
#include "Engine/Render/RichText.h"
#include "Engine/Render/TextLayout.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    Engine::Debug::Capture quiet;
    const std::string_view text = Fuzz::Text(data + 1, size - 1);
    Engine::Render::RichText::Parse(text, Engine::Render::TextStyle{});
    Engine::Render::TextSettings settings;
    settings.wrapWidth = static_cast<float>(data[0] & 0x7f) * 4;
    settings.richText = (data[0] & 0x80) != 0;
    settings.alignment = static_cast<Engine::Render::TextAnchor>(data[0] % 9);
    Engine::Render::TextLayout::Build(text, settings);
    return 0;
}
