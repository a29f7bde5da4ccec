#pragma once
// SDL's straight-alpha source-over on rows of RGBA32 texels: each texel tinted (times tint / 255), premultiplied by
// its alpha, then laid over the target, every product rounded down as SDL rounds it. There is one path per
// instruction set, each giving exactly what the plain one gives; Blend runs the fastest the CPU has.
#include <SDL.h>
#include <cstdint>

namespace Engine::Render::PixelBlend
{

enum class Path
{
    Plain,
    Sse2,
    Avx2,
};

// Whether this build and this CPU can run `path`.
bool Supported(Path path);
// `count` texels of `source` over `target`; a white tint leaves the texels as they are.
void Blend(uint8_t* target, const uint8_t* source, int count, SDL_Color tint);
// Blend through `path`, which must be Supported.
void BlendWith(Path path, uint8_t* target, const uint8_t* source, int count, SDL_Color tint);

} // namespace Engine::Render::PixelBlend
