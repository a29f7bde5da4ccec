/*
 * Blends a row of texels over another with integer arithmetic, in vector steps where possible.
 * Blend picks the best path once and BlendWith chooses the tinted or untinted variant; Run then
 * lets the widest permitted loop go first and passes what is left to the narrower ones. BlendPlain
 * defines the result, and the vector versions repeat its roundings lane by lane, so a change to
 * its formula has to be made in BlendTwo and BlendFour as well.
 */
#include "Engine/Render/PixelBlend.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
// Set on x86 whatever the compiler flags: the AVX2 functions carry their own target attribute and
// are chosen at run time, while SSE2 is decided at build time.
#define MAHJONG_BLEND_AVX2 1
#endif

namespace Engine::Render::PixelBlend
{

namespace
{

// v / 255, exact for v <= 255 * 255.
constexpr uint32_t Div255(uint32_t v)
{
    // 254 gives 255 >> 8 = 0 and 255 gives 256 >> 8 = 1; the top value 65025 gives (65025 + 1 +
    // 254) >> 8 = 255.
    return (v + 1 + (v >> 8)) >> 8;
}

template <bool Tinted>
void BlendPlain(uint8_t* d, const uint8_t* s, int count, SDL_Color tint)
{
    for (int i = 0; i < count; ++i, d += 4, s += 4)
    {
        uint32_t r = s[0], g = s[1], b = s[2], a = s[3];
        // A compile-time constant, so the untinted variant carries no multiplications for the
        // tint.
        if (Tinted)
        {
            r = Div255(r * tint.r);
            g = Div255(g * tint.g);
            b = Div255(b * tint.b);
            a = Div255(a * tint.a);
        }
        const uint32_t keep = 255 - a;
        // The two products are rounded down separately. Source 200 at alpha 128 over 100 gives
        // 25600 / 255 = 100 plus 100 * 127 / 255 = 49, so 149. The terms are at most a and 255 -
        // a, so the sum fits a byte.
        d[0] = static_cast<uint8_t>(Div255(r * a) + Div255(d[0] * keep));
        d[1] = static_cast<uint8_t>(Div255(g * a) + Div255(d[1] * keep));
        d[2] = static_cast<uint8_t>(Div255(b * a) + Div255(d[2] * keep));
        // An opaque target stays opaque: a + (255 - a) = 255.
        d[3] = static_cast<uint8_t>(a + Div255(d[3] * keep));
    }
}

#if defined(__SSE2__)
__m128i Div255(__m128i v)
{
    // Lanes are 16 bits wide: the largest sum, 65025 + 1 + 254 = 65280, still fits, and the shifts
    // are logical, so high values are not taken as negative.
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(v, _mm_set1_epi16(1)), _mm_srli_epi16(v, 8)), 8);
}

// BlendPlain on two texels spread to eight 16-bit lanes.
template <bool Tinted>
__m128i BlendTwo(__m128i s, __m128i d, __m128i tint)
{
    if (Tinted)
        s = Div255(_mm_mullo_epi16(s, tint));
    // Copies each texel's alpha, after tinting, over its four lanes.
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xff), 0xff);
    // Colour lanes times alpha, alpha lanes times 255 (unchanged).
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    // With factor 255, Div255(a * 255) is a again, so the alpha lanes yield a + Div255(d * keep),
    // as in BlendPlain.
    const __m128i factor =
        _mm_or_si128(_mm_andnot_si128(alphaLanes, alpha), _mm_and_si128(alphaLanes, _mm_set1_epi16(255)));
    const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
    return _mm_add_epi16(Div255(_mm_mullo_epi16(s, factor)), Div255(_mm_mullo_epi16(d, keep)));
}

// Four texels at a time; returns how many it did.
template <bool Tinted>
int BlendSse2(uint8_t* d, const uint8_t* s, int count, SDL_Color tint)
{
    const __m128i zero = _mm_setzero_si128();
    // setr lists the lowest lane first, matching the R, G, B, A byte order of the unpacked texels.
    const __m128i t = _mm_setr_epi16(tint.r, tint.g, tint.b, tint.a, tint.r, tint.g, tint.b, tint.a);
    int i = 0;
    // Stops with up to three texels left for BlendPlain.
    for (; i + 4 <= count; i += 4)
    {
        // Unaligned loads and stores, as rows may start at any address.
        const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 4 * i));
        const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + 4 * i));
        const __m128i lo = BlendTwo<Tinted>(_mm_unpacklo_epi8(sv, zero), _mm_unpacklo_epi8(dv, zero), t);
        const __m128i hi = BlendTwo<Tinted>(_mm_unpackhi_epi8(sv, zero), _mm_unpackhi_epi8(dv, zero), t);
        // Every lane is at most 255 here, so the saturating pack changes no value.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 4 * i), _mm_packus_epi16(lo, hi));
    }
    return i;
}
#endif

#if defined(MAHJONG_BLEND_AVX2)
__attribute__((target("avx2"))) __m256i Div255(__m256i v)
{
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(v, _mm256_set1_epi16(1)), _mm256_srli_epi16(v, 8)), 8);
}

// BlendTwo on four texels (two per 128-bit lane).
template <bool Tinted>
__attribute__((target("avx2"))) __m256i BlendFour(__m256i s, __m256i d, __m256i tint)
{
    if (Tinted)
        s = Div255(_mm256_mullo_epi16(s, tint));
    const __m256i alpha = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s, 0xff), 0xff);
    const __m256i alphaLanes = _mm256_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0);
    const __m256i factor =
        _mm256_or_si256(_mm256_andnot_si256(alphaLanes, alpha), _mm256_and_si256(alphaLanes, _mm256_set1_epi16(255)));
    const __m256i keep = _mm256_sub_epi16(_mm256_set1_epi16(255), alpha);
    return _mm256_add_epi16(Div255(_mm256_mullo_epi16(s, factor)), Div255(_mm256_mullo_epi16(d, keep)));
}

// Eight texels at a time; returns how many it did. Unpacking and packing both work within 128-bit lanes, so the
// texels keep their order.
template <bool Tinted>
__attribute__((target("avx2"))) int BlendAvx2(uint8_t* d, const uint8_t* s, int count, SDL_Color tint)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i t = _mm256_setr_epi16(tint.r, tint.g, tint.b, tint.a, tint.r, tint.g, tint.b, tint.a, tint.r, tint.g,
                                        tint.b, tint.a, tint.r, tint.g, tint.b, tint.a);
    int i = 0;
    for (; i + 8 <= count; i += 8)
    {
        const __m256i sv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + 4 * i));
        const __m256i dv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + 4 * i));
        // lo holds texels 0, 1, 4, 5 and hi holds 2, 3, 6, 7; the pack below joins them per lane
        // into 0 to 7.
        const __m256i lo = BlendFour<Tinted>(_mm256_unpacklo_epi8(sv, zero), _mm256_unpacklo_epi8(dv, zero), t);
        const __m256i hi = BlendFour<Tinted>(_mm256_unpackhi_epi8(sv, zero), _mm256_unpackhi_epi8(dv, zero), t);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + 4 * i), _mm256_packus_epi16(lo, hi));
    }
    return i;
}
#endif

template <bool Tinted>
void Run(Path path, uint8_t* d, const uint8_t* s, int count, SDL_Color tint)
{
    int done = 0;
#if defined(MAHJONG_BLEND_AVX2)
    if (path == Path::Avx2)
        done = BlendAvx2<Tinted>(d, s, count, tint);
#endif
#if defined(__SSE2__)
    // Also runs after the AVX2 loop. For 15 texels on the Avx2 path, AVX2 does 8, SSE2 does 4 and
    // the plain loop the last 3.
    if (path != Path::Plain)
        done += BlendSse2<Tinted>(d + 4 * done, s + 4 * done, count - done, tint);
#endif
    BlendPlain<Tinted>(d + 4 * done, s + 4 * done, count - done, tint);
}

Path Best()
{
#if defined(MAHJONG_BLEND_AVX2)
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2"))
        return Path::Avx2;
#endif
#if defined(__SSE2__)
    return Path::Sse2;
#else
    return Path::Plain;
#endif
}

} // namespace

bool Supported(Path path)
{
    switch (path)
    {
    case Path::Plain:
        return true;
    case Path::Sse2:
#if defined(__SSE2__)
        return true;
#else
        return false;
#endif
    case Path::Avx2:
        // Best tests for AVX2 first, so it returns Avx2 exactly when the build and the CPU both
        // have it.
        return Best() == Path::Avx2;
    }
    return false;
}

void BlendWith(Path path, uint8_t* target, const uint8_t* source, int count, SDL_Color tint)
{
    // The AND is 255 only when all four components are 255; a single 254 selects the tinted
    // variant.
    if ((tint.r & tint.g & tint.b & tint.a) == 255)
        Run<false>(path, target, source, count, tint);
    else
        Run<true>(path, target, source, count, tint);
}

void Blend(uint8_t* target, const uint8_t* source, int count, SDL_Color tint)
{
    // The CPU is queried on the first call only; later calls reuse the answer.
    static const Path best = Best();
    BlendWith(best, target, source, count, tint);
}

} // namespace Engine::Render::PixelBlend
