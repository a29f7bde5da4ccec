// Hot paths of drawing: batching quads, software rasterisation of a phone-sized frame, text layout and the text
// texture cache.
#include "Engine/Render/NullRenderer.h"
#include "Engine/Render/SdlRenderer.h"
#include "Engine/Render/TextRenderer.h"
#include "Engine/Render/Texture2D.h"

#include <benchmark/benchmark.h>

namespace
{

using namespace Engine;
using namespace Engine::Render;

// A board-like frame: `count` tile quads alternating between two atlas textures every `run` quads.
void DrawTiles(IRenderer& renderer, const Texture2D* a, const Texture2D* b, int count, int run)
{
    renderer.BeginFrame();
    for (int i = 0; i < count; ++i)
    {
        // The strides 37 and 53 scatter neighbouring quads over the frame, identically in every
        // frame: quad 28 gets x = 1036 % 1000 = 36. The moduli keep x below 1000 and y below 1800,
        // so an 80 x 100 tile stays inside the 1080 x 1920 target.
        float x = static_cast<float>((i * 37) % 1000);
        float y = static_cast<float>((i * 53) % 1800);
        // Integer division groups the quads by texture: with a run of 16, quads 0 to 15 use a, 16
        // to 31 use b, then a again. 200 quads thus make 13 texture runs, the last one of 8 quads.
        renderer.DrawQuad(Quad::FromRect({x, y, 80, 100}, Color::white(), {0.25f, 0.5f, 0.25f, 0.25f}),
                          (i / run) % 2 ? b : a);
    }
    renderer.EndFrame();
}

void BM_NullRendererBatching(benchmark::State& state)
{
    NullRenderer renderer(1080, 1920);
    // DrawQuad gets raw pointers, so these shared pointers must outlive the last frame.
    auto a = std::make_shared<Texture2D>(512, 512);
    auto b = std::make_shared<Texture2D>(512, 512);
    for (auto _ : state)
        DrawTiles(renderer, a.get(), b.get(), static_cast<int>(state.range(0)), 16);
    state.counters["drawCalls"] = renderer.stats().drawCalls;
    // The rate counts quads, not frames, so the 200 and 2000 cases compare per quad.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_NullRendererBatching)->Arg(200)->Arg(2000);

void BM_OffscreenFrame(benchmark::State& state)
{
    auto renderer = SdlRenderer::CreateOffscreen(1080, 1920);
    auto a = std::make_shared<Texture2D>(512, 512);
    auto b = std::make_shared<Texture2D>(512, 512);
    for (auto _ : state)
        DrawTiles(*renderer, a.get(), b.get(), static_cast<int>(state.range(0)), 16);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_OffscreenFrame)->Arg(200)->Unit(benchmark::kMillisecond);

// Mixes colour and bold tags with English, Thai, which has no spaces between words, and accented
// Vietnamese, so one layout meets markup and several scripts.
const char* kParagraph = "Match the free tiles in pairs to clear the board. <color=#C32100>Hints</color> and "
                         "<b>shuffles</b> help when you are stuck. ภาษาไทยไม่มีช่องว่างระหว่างคำ Tiếng Việt";

// 40-unit text wrapped at 600 units.
TextSettings Wrapped()
{
    TextSettings settings;
    settings.fontSize = 40;
    settings.wrapWidth = 600;
    return settings;
}

void LayoutWrapped(benchmark::State& state, const char* text)
{
    const TextSettings settings = Wrapped();
    for (auto _ : state)
        benchmark::DoNotOptimize(TextLayout::Build(text, settings));
}

void BM_TextLayoutWrapped(benchmark::State& state)
{
    LayoutWrapped(state, kParagraph);
}
BENCHMARK(BM_TextLayoutWrapped)->Unit(benchmark::kMicrosecond);

// Thai tutorial and toast texts: word breaks come from the Thai dictionary.
const char* kThaiParagraph = "ไพ่พิเศษ! ไพ่ประเภทเดียวกันสองใบจับคู่กันได้แม้ภาพจะต่างกัน "
                             "ไม่มีการเชื่อมต่ออินเทอร์เน็ต โปรดลองอีกครั้งภายหลัง "
                             "ไพ่ที่ด้านซ้ายหรือด้านขวาว่างอยู่จะเลือกได้";

void BM_TextLayoutWrappedThai(benchmark::State& state)
{
    LayoutWrapped(state, kThaiParagraph);
}
BENCHMARK(BM_TextLayoutWrappedThai)->Unit(benchmark::kMicrosecond);

void BM_TextRasterize(benchmark::State& state)
{
    // The layout is built once before the loop, so its cost stays out of the rasterising figure.
    TextLayout layout = TextLayout::Build(kParagraph, Wrapped());
    for (auto _ : state)
        benchmark::DoNotOptimize(TextRenderer::Rasterize(layout, Color::white()));
}
BENCHMARK(BM_TextRasterize)->Unit(benchmark::kMicrosecond);

void BM_TextCacheHit(benchmark::State& state)
{
    TextSettings settings;
    settings.fontSize = 40;
    // This untimed call draws the text first, so every timed call repeats a request already made.
    // Text, settings and colour must stay the same in both calls.
    TextRenderer::Render("Score 12,345", settings, Color::white());
    for (auto _ : state)
        benchmark::DoNotOptimize(TextRenderer::Render("Score 12,345", settings, Color::white()));
}
BENCHMARK(BM_TextCacheHit);

} // namespace
