#include "Engine/Render/SpanImage.h"

#include <algorithm>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Engine::Render
{

namespace
{

// Opaque runs shorter than this are blended with their neighbours and clear gaps shorter than this are blended
// through (both change nothing there): a span costs more than a few pixels.
constexpr int kMinRun = 16;

// v / 255, exact for v <= 255 * 255.
constexpr uint32_t Div255(uint32_t v)
{
    return (v + 1 + (v >> 8)) >> 8;
}

// Premultiplied colour, then the kept part of the target, each rounded down as SDL rounds them.
template <bool Tinted>
void BlendScalar(uint8_t* d, const uint8_t* s, int count, SDL_Color tint)
{
    for (int i = 0; i < count; ++i, d += 4, s += 4)
    {
        uint32_t r = s[0], g = s[1], b = s[2], a = s[3];
        if (Tinted)
        {
            r = Div255(r * tint.r);
            g = Div255(g * tint.g);
            b = Div255(b * tint.b);
            a = Div255(a * tint.a);
        }
        const uint32_t keep = 255 - a;
        d[0] = static_cast<uint8_t>(Div255(r * a) + Div255(d[0] * keep));
        d[1] = static_cast<uint8_t>(Div255(g * a) + Div255(d[1] * keep));
        d[2] = static_cast<uint8_t>(Div255(b * a) + Div255(d[2] * keep));
        d[3] = static_cast<uint8_t>(a + Div255(d[3] * keep));
    }
}

#if defined(__SSE2__)
__m128i Div255(__m128i v)
{
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(v, _mm_set1_epi16(1)), _mm_srli_epi16(v, 8)), 8);
}

// BlendScalar on two pixels spread to eight 16-bit lanes.
template <bool Tinted>
__m128i BlendTwo(__m128i s, __m128i d, __m128i tint)
{
    if (Tinted)
        s = Div255(_mm_mullo_epi16(s, tint));
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xff), 0xff);
    // Colour lanes times alpha, alpha lanes times 255 (unchanged).
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    const __m128i factor =
        _mm_or_si128(_mm_andnot_si128(alphaLanes, alpha), _mm_and_si128(alphaLanes, _mm_set1_epi16(255)));
    const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
    return _mm_add_epi16(Div255(_mm_mullo_epi16(s, factor)), Div255(_mm_mullo_epi16(d, keep)));
}
#endif

template <bool Tinted>
void Blend(uint8_t* d, const uint8_t* s, int count, SDL_Color tint)
{
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i t = _mm_setr_epi16(tint.r, tint.g, tint.b, tint.a, tint.r, tint.g, tint.b, tint.a);
    for (; i + 4 <= count; i += 4)
    {
        const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 4 * i));
        const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + 4 * i));
        const __m128i lo = BlendTwo<Tinted>(_mm_unpacklo_epi8(sv, zero), _mm_unpacklo_epi8(dv, zero), t);
        const __m128i hi = BlendTwo<Tinted>(_mm_unpackhi_epi8(sv, zero), _mm_unpackhi_epi8(dv, zero), t);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 4 * i), _mm_packus_epi16(lo, hi));
    }
#endif
    BlendScalar<Tinted>(d + 4 * i, s + 4 * i, count - i, tint);
}

} // namespace

SpanImage::SpanImage(SdlSurfacePtr pixels) : m_Pixels(std::move(pixels))
{
    m_RowStart.reserve(static_cast<size_t>(height()) + 1);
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
        if (tinted)
            Blend<true>(d, s, to - from, tint);
        else if (span.opaque)
            std::memcpy(d, s, static_cast<size_t>(to - from) * 4);
        else
            Blend<false>(d, s, to - from, tint);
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
    for (int i = 0; i < count; i += kChunk)
        Blend<false>(target + 4 * i, texels, std::min(kChunk, count - i), SDL_Color{255, 255, 255, 255});
}

} // namespace Engine::Render
