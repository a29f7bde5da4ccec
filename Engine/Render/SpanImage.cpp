/*
 * Scans an RGBA image once, when it is constructed, into spans per row, and then draws rows by
 * walking those spans. AddRow finds the stretches worth drawing and splits them into opaque and
 * blended spans, which lie in one flat list with the row offsets beside it. DrawRow clips them to
 * the requested columns and copies or blends; FillRow needs no image and lays down a single
 * colour. The spans are not updated later, so the pixels must stay unchanged after construction.
 */
#include "Engine/Render/SpanImage.h"

#include "Engine/Render/PixelBlend.h"

#include <algorithm>
#include <cstring>

namespace Engine::Render
{

namespace
{

// Opaque runs shorter than this are blended with their neighbours and clear gaps shorter than this are blended
// through (both change nothing there): a span costs more than a few pixels.
constexpr int kMinRun = 16;

} // namespace

SpanImage::SpanImage(SdlSurfacePtr pixels) : m_Pixels(std::move(pixels))
{
    m_RowStart.reserve(static_cast<size_t>(height()) + 1);
    // With the leading 0 there is one more offset than rows, so Row can subtract neighbours even
    // for the last row; a fully clear row has two equal offsets.
    m_RowStart.push_back(0);
    for (int y = 0; y < height(); ++y)
    {
        AddRow(static_cast<const uint8_t*>(m_Pixels->pixels) + static_cast<ptrdiff_t>(y) * m_Pixels->pitch);
        m_RowStart.push_back(static_cast<uint32_t>(m_Spans.size()));
    }
}

size_t SpanImage::bytes() const
{
    return static_cast<size_t>(m_Pixels->pitch) * static_cast<size_t>(height()) + m_Spans.size() * sizeof(Span) +
           m_RowStart.size() * sizeof(uint32_t);
}

void SpanImage::AddRow(const uint8_t* row)
{
    const int w = width();
    auto alpha = [row](int x) { return row[4 * x + 3]; };
    for (int x = 0; x < w;)
    {
        while (x < w && alpha(x) == 0)
            ++x;
        if (x == w)
            break;
        // A stretch of pixels that are not clear, across clear gaps shorter than kMinRun.
        const int start = x;
        int end = x + 1;
        for (int p = end; p < w;)
        {
            if (alpha(p) != 0)
            {
                end = ++p;
                continue;
            }
            int gapEnd = p;
            while (gapEnd < w && alpha(gapEnd) == 0)
                ++gapEnd;
            if (gapEnd == w || gapEnd - p >= kMinRun)
                break;
            p = gapEnd;
        }
        // With 2 translucent, 20 opaque and 14 translucent pixels from column 4, the spans are [4,
        // 6) blended, [6, 26) opaque and [26, 40) blended.
        int blendFrom = start;
        for (int p = start; p < end;)
        {
            if (alpha(p) != 255)
            {
                ++p;
                continue;
            }
            int q = p;
            while (q < end && alpha(q) == 255)
                ++q;
            if (q - p >= kMinRun)
            {
                AddSpan(blendFrom, p, false);
                AddSpan(p, q, true);
                blendFrom = q;
            }
            p = q;
        }
        AddSpan(blendFrom, end, false);
        x = end;
    }
}

// Drops empty ranges, which arise when a long opaque run starts or ends a stretch. Columns are
// stored in 16 bits, so a row may be at most 65535 pixels wide.
void SpanImage::AddSpan(int from, int to, bool opaque)
{
    if (to > from)
        m_Spans.push_back({static_cast<uint16_t>(from), static_cast<uint16_t>(to - from), opaque});
}

std::span<const SpanImage::Span> SpanImage::Row(int y) const
{
    return {m_Spans.data() + m_RowStart[static_cast<size_t>(y)],
            m_RowStart[static_cast<size_t>(y) + 1] - m_RowStart[static_cast<size_t>(y)]};
}

void SpanImage::DrawRow(uint8_t* target, int y, int x0, int x1, SDL_Color tint) const
{
    // The AND is 255 only if all four channels are; any lower one sends even opaque spans through
    // the blend.
    const bool tinted = (tint.r & tint.g & tint.b & tint.a) != 255;
    const uint8_t* source = static_cast<const uint8_t*>(m_Pixels->pixels) + static_cast<ptrdiff_t>(y) * m_Pixels->pitch;
    for (const Span& span : Row(y))
    {
        const int from = std::max<int>(span.x, x0);
        const int to = std::min<int>(span.x + span.length, x1);
        if (from >= to)
            continue;
        uint8_t* d = target + (from - x0) * 4;
        const uint8_t* s = source + from * 4;
        if (span.opaque && !tinted)
            std::memcpy(d, s, static_cast<size_t>(to - from) * 4);
        else
            PixelBlend::Blend(d, s, to - from, tint);
    }
}

void SpanImage::FillRow(uint8_t* target, int count, SDL_Color color, bool replace)
{
    if (color.a == 0 && !replace)
        return;
    const uint8_t texel[4] = {color.r, color.g, color.b, color.a};
    if (replace || color.a == 255)
    {
        uint32_t value;
        // Copying the bytes keeps r, g, b, a in memory order on either endianness.
        std::memcpy(&value, texel, 4);
        // Target rows are whole pixels of malloc'd memory, so 4-byte aligned.
        std::fill_n(reinterpret_cast<uint32_t*>(target), count, value);
        return;
    }
    // Blended from a short run of the colour, a chunk at a time.
    constexpr int kChunk = 64;
    uint8_t texels[4 * kChunk];
    for (int i = 0; i < kChunk; ++i)
        std::memcpy(texels + 4 * i, texel, 4);
    // A count of 150 is drawn as chunks of 64, 64 and 22; the white tint leaves the colour as it
    // is.
    for (int i = 0; i < count; i += kChunk)
        PixelBlend::Blend(target + 4 * i, texels, std::min(kChunk, count - i), SDL_Color{255, 255, 255, 255});
}

} // namespace Engine::Render
