#pragma once
// RGBA32 pixels that know, row by row, which spans are worth drawing: clear pixels are skipped, long opaque runs are
// copied, and the rest is blended over the target with SDL's straight-alpha source-over arithmetic (PixelBlend).
#include "Engine/Render/SdlDeleter.h"

#include <SDL.h>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace Engine::Render
{

class SpanImage
{
public:
    struct Span
    {
        uint16_t x;
        uint16_t length;
        bool opaque; // every pixel has alpha 255
    };

    // `pixels` must be RGBA32.
    explicit SpanImage(SdlSurfacePtr pixels);

    int width() const { return m_Pixels->w; }
    int height() const { return m_Pixels->h; }
    size_t bytes() const;

    // Row y's spans, left to right; pixels outside them are clear.
    std::span<const Span> Row(int y) const;
    // Pixels [x0, x1) of row y over `target` (pointing at where pixel x0 goes), tinted.
    void DrawRow(uint8_t* target, int y, int x0, int x1, SDL_Color tint) const;
    // `count` pixels of `color` over `target`, or in place of what is there when `replace`.
    static void FillRow(uint8_t* target, int count, SDL_Color color, bool replace);

private:
    void AddRow(const uint8_t* row);
    void AddSpan(int from, int to, bool opaque);

    SdlSurfacePtr m_Pixels;
    std::vector<Span> m_Spans;
    std::vector<uint32_t> m_RowStart; // row y's spans are m_Spans[m_RowStart[y], m_RowStart[y + 1])
};

} // namespace Engine::Render
