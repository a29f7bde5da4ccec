#pragma once
// RGBA32 pixels that know, row by row, which spans are worth drawing: clear pixels are skipped, long opaque runs are
// copied, and the rest is blended over the target with SDL's straight-alpha source-over arithmetic (the texel tinted,
// then premultiplied, then laid over the target), four pixels at a time where SSE2 exists.
#include "Engine/Render/SdlDeleter.h"

#include <SDL.h>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine::Render
{

class SpanImage
{
public:
    // `pixels` must be RGBA32.
    explicit SpanImage(SdlSurfacePtr pixels);

    int width() const { return m_Pixels->w; }
    int height() const { return m_Pixels->h; }
    size_t bytes() const;

    // The `part` of the image over `target` (pointing at where the part's top-left goes), tinted.
    void DrawOver(uint8_t* target, int targetPitch, const SDL_Rect& part, SDL_Color tint) const;
    // A width x height rectangle of `color` over `target`.
    static void Fill(uint8_t* target, int targetPitch, int width, int height, SDL_Color color);

private:
    struct Span
    {
        uint16_t x;
        uint16_t length;
        bool opaque;
    };

    void AddRow(const uint8_t* row);
    void AddSpan(int from, int to, bool opaque);

    SdlSurfacePtr m_Pixels;
    std::vector<Span> m_Spans;
    std::vector<uint32_t> m_RowStart; // row y's spans are m_Spans[m_RowStart[y], m_RowStart[y + 1])
};

} // namespace Engine::Render
