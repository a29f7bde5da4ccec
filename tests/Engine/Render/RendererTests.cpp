// Offscreen rendering to pixels, and the batching/clip bookkeeping every backend shares.
#include "Engine/Core/Debug.h"
#include "Engine/Render/NullRenderer.h"
#include "Engine/Render/SdlRenderer.h"
#include "Engine/Render/Texture2D.h"

#include <gtest/gtest.h>

namespace Engine::Render
{
namespace
{

constexpr int kW = 64;
constexpr int kH = 48;

// Image rows run top-down; engine y runs bottom-up.
Color32 At(const Image& image, int x, int engineY)
{
    // With a height of 48, engine y 0 reads image row 47 and engine y 47 reads row 0.
    return image.GetPixel(x, image.height() - 1 - engineY);
}

// Compares channel by channel, because blending may round a value up or down by a step. A
// tolerance of 0 demands an exact match.
void ExpectNear(Color32 actual, Color32 expected, int tolerance = 1)
{
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
    EXPECT_NEAR(actual.a, expected.a, tolerance);
}

class OffscreenTest : public ::testing::Test
{
protected:
    // The test framework builds a new fixture for each test, so no texture copy, clip or capture
    // carries over from one test to the next.
    std::unique_ptr<SdlRenderer> renderer = SdlRenderer::CreateOffscreen(kW, kH);
};

TEST_F(OffscreenTest, SolidQuadCoversExactlyItsRect)
{
    ASSERT_TRUE(renderer);
    renderer->BeginFrame(Color::black());
    renderer->DrawQuad(Quad::FromRect({10, 5, 20, 12}, Color::FromBytes(200, 100, 50)));
    renderer->EndFrame();
    Image image = renderer->ReadPixels();
    ASSERT_EQ(image.width(), kW);
    ASSERT_EQ(image.height(), kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
        {
            // The rect is half-open: x 10 with width 20 covers columns 10 to 29, and y 5 with
            // height 12 covers rows 5 to 16. Checking every pixel also catches a quad that is
            // shifted or one pixel too large.
            bool inside = x >= 10 && x < 30 && y >= 5 && y < 17;
            Color32 expected = inside ? Color32{200, 100, 50, 255} : Color32{0, 0, 0, 255};
            ASSERT_EQ(At(image, x, y), expected) << "at " << x << "," << y;
        }
}

TEST_F(OffscreenTest, HalfAlphaBlendsOverBackground)
{
    renderer->BeginFrame(Color::FromBytes(0, 0, 200));
    renderer->DrawQuad(Quad::FromRect({0, 0, 32, 48}, Color(1, 0, 0, 0.5f)));
    renderer->EndFrame();
    Image image = renderer->ReadPixels();
    // Half of red 255 gives about 128 and half of the background's blue 200 gives 100, while the
    // target stays opaque. The second pixel lies right of the quad, which ends at x 32, so it must
    // keep the clear colour exactly.
    ExpectNear(At(image, 5, 5), {128, 0, 100, 255}, 2);
    ExpectNear(At(image, 40, 5), {0, 0, 200, 255}, 0);
}

TEST_F(OffscreenTest, ClipRectCutsQuadAndPopRestores)
{
    renderer->BeginFrame();
    renderer->PushClipRect({0, 0, 16, 48});
    // The quad spans x 8 to 23 but the clip ends at 16, so column 15 is white and column 16 stays
    // background. The green quad starts at x 40, outside the clip, and shows up only if the pop
    // really lifted it.
    renderer->DrawQuad(Quad::FromRect({8, 8, 16, 16}, Color::white()));
    renderer->PopClipRect();
    renderer->DrawQuad(Quad::FromRect({40, 8, 8, 8}, Color::green()));
    renderer->EndFrame();
    Image image = renderer->ReadPixels();
    EXPECT_EQ(At(image, 8, 8), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(At(image, 15, 20), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(At(image, 16, 20), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(At(image, 44, 12), (Color32{0, 255, 0, 255}));
}

// 20x20 texture in quadrants (engine y up): bottom-left red, bottom-right green, top-left blue, top-right white.
std::shared_ptr<Texture2D> Quadrants()
{
    auto texture = std::make_shared<Texture2D>(20, 20, "quadrants");
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            texture->SetPixel(
                x, y, y < 10 ? (x < 10 ? Color::red() : Color::green()) : (x < 10 ? Color::blue() : Color::white()));
    // Pixel edits reach the renderer only after Apply, so without this call the quadrants would
    // not be there to sample.
    texture->Apply();
    return texture;
}

TEST_F(OffscreenTest, TexturedQuadSamplesTextureUprightAndTinted)
{
    auto texture = Quadrants();
    renderer->BeginFrame();
    // The quad has the texture's own size, so each screen pixel matches one texel and the colours
    // can be compared exactly.
    renderer->DrawQuad(Quad::FromRect({0, 0, 20, 20}), texture.get());
    renderer->DrawQuad(Quad::FromRect({30, 0, 20, 20}, Color(1, 1, 1, 0.5f)), texture.get());
    // Top-right quadrant only, as a sprite's uv rect would select it.
    renderer->DrawQuad(Quad::FromRect({30, 30, 10, 10}, Color::white(), {0.5f, 0.5f, 0.5f, 0.5f}), texture.get());
    renderer->EndFrame();
    // The three quads share one texture and one clip, so they form a single batch. Tint and uv
    // rect belong to the quad and do not split it.
    EXPECT_EQ(renderer->stats().drawCalls, 1);
    Image image = renderer->ReadPixels();
    EXPECT_EQ(At(image, 2, 2), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(At(image, 17, 2), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(At(image, 2, 17), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(At(image, 17, 17), (Color32{255, 255, 255, 255}));
    // The tint's alpha of 0.5 fades the red quadrant over the black background, so 255 becomes
    // about 128.
    ExpectNear(At(image, 32, 2), {128, 0, 0, 255}, 2);
    // The uv rect starts at the middle of the texture, right where the other quadrants meet. The
    // first and last pixels of the quad must be pure white, with no neighbour's colour bleeding
    // in, and the pixel just past the corner stays black.
    EXPECT_EQ(At(image, 30, 30), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(At(image, 39, 39), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(At(image, 40, 40), (Color32{0, 0, 0, 255}));
}

TEST_F(OffscreenTest, EditedTextureIsUploadedAgainAndDeadOnesAreFreed)
{
    auto texture = std::make_shared<Texture2D>(1, 1);
    texture->SetPixel(0, 0, Color::red());
    texture->Apply();
    // The lambda reads the shared pointer at each call, so every frame draws the same texture
    // object with whatever was last applied to it.
    auto drawFrame = [&]
    {
        renderer->BeginFrame();
        renderer->DrawQuad(Quad::FromRect({0, 0, 4, 4}), texture.get());
        renderer->EndFrame();
        return At(renderer->ReadPixels(), 1, 1);
    };
    EXPECT_EQ(drawFrame(), (Color32{255, 0, 0, 255}));
    texture->SetPixel(0, 0, Color::blue());
    // The blue texel is set but not applied, so the renderer goes on drawing the copy it made from
    // the red one.
    EXPECT_EQ(drawFrame(), (Color32{255, 0, 0, 255})) << "no Apply, no upload";
    texture->Apply();
    EXPECT_EQ(drawFrame(), (Color32{0, 0, 255, 255}));
    EXPECT_GT(renderer->scaledCopyCount(), 0);
    texture.reset();
    // The copies are counted only after one more frame, so the renderer need not drop them at the
    // very moment the texture dies.
    renderer->BeginFrame();
    renderer->EndFrame();
    EXPECT_EQ(renderer->scaledCopyCount(), 0);
}

TEST_F(OffscreenTest, CaptureNextFrameKeepsThatFrame)
{
    // The request comes before BeginFrame and holds for one frame. If it stayed active, the green
    // frame would replace the red capture.
    renderer->CaptureNextFrame();
    renderer->BeginFrame(Color::red());
    renderer->EndFrame();
    renderer->BeginFrame(Color::green());
    renderer->EndFrame();
    ASSERT_TRUE(renderer->lastCapture());
    EXPECT_EQ(renderer->lastCapture()->GetPixel(0, 0), (Color32{255, 0, 0, 255}));
}

TEST(ImagePng, RoundTripsThroughFile)
{
    Image image(3, 2);
    image.SetPixel(0, 0, {1, 2, 3, 255});
    image.SetPixel(2, 1, {250, 128, 0, 128});
    std::string path = ::testing::TempDir() + "render_roundtrip.png";
    ASSERT_TRUE(image.SavePng(path));
    auto loaded = Image::Load(path);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->width(), 3);
    EXPECT_EQ(loaded->GetPixel(0, 0), (Color32{1, 2, 3, 255}));
    // The colour of a half-transparent pixel must come back unscaled by its alpha. The pixel
    // checked next was never set and stays zero in all four channels.
    EXPECT_EQ(loaded->GetPixel(2, 1), (Color32{250, 128, 0, 128}));
    EXPECT_EQ(loaded->GetPixel(1, 1), (Color32{0, 0, 0, 0}));
}

// A PNG signature and header chunk declaring width x height, followed by `padding` zero bytes.
std::string PngHeader(uint32_t width, uint32_t height, size_t padding)
{
    // The length is given because the literal contains zero bytes, at which a plain C string would
    // end. The 16 bytes are the signature (8), the chunk length 13 (4) and the chunk type (4).
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    // Both sizes are written with the highest byte first: 20000 is 0x4E20 and becomes the bytes 00
    // 00 4E 20.
    for (uint32_t value : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes += static_cast<char>(value >> shift & 0xff);
    // These five bytes complete the 13 of the header: 8 bits per channel, RGBA, then three zero
    // fields. Zero padding takes the place of whatever would follow, and with no padding the data
    // ends here.
    bytes += std::string("\x08\x06\0\0\0", 5);
    return bytes + std::string(padding, '\0');
}

TEST(ImagePng, AnythingButAPngOfAllowedSizeIsRefusedBeforeDecoding)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        const char* message;
    };
    // The size limit holds for each side, not for the area: 8193x1 is refused for one pixel too
    // many in width, and 0x5 for a side below 1. The truncated case has a permitted 4x4 header, so
    // it alone gets as far as a decoding error.
    const Case cases[] = {
        {"junk", std::string("\1\2\3\4\5"), "not a PNG file"},
        {"xcf", std::string("gimp xcf file\0\xff\xff\xff\xff\xff\xff\xff", 21), "not a PNG file"},
        {"svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"></svg>)", "not a PNG file"},
        {"bmp", std::string("BM") + std::string(60, '\0'), "not a PNG file"},
        {"huge", PngHeader(20000, 20000, 1300), "is 20000x20000, outside 1..8192"},
        {"wide", PngHeader(8193, 1, 16), "is 8193x1, outside 1..8192"},
        {"empty", PngHeader(0, 5, 16), "is 0x5, outside 1..8192"},
        {"truncated", PngHeader(4, 4, 0), "cannot decode truncated"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Debug::Capture capture;
        const auto* data = reinterpret_cast<const uint8_t*>(c.bytes.data());
        // The case name is passed as the name of the source, which is why the last message reads
        // "cannot decode truncated".
        EXPECT_FALSE(Image::Decode(std::span<const uint8_t>(data, c.bytes.size()), c.name));
        // Exactly one error is expected, so a refusal must not be followed by a second complaint
        // from a later stage.
        EXPECT_EQ(capture.Count(LogType::Error), 1);
        EXPECT_TRUE(capture.Contains(LogType::Error, c.message)) << capture.lines().front().message;
    }
}

TEST(NullRendererStats, BatchesByTextureAndClipAndCullsOutside)
{
    NullRenderer renderer(100, 100);
    auto a = std::make_shared<Texture2D>(1, 1);
    auto b = std::make_shared<Texture2D>(1, 1);
    renderer.BeginFrame();
    renderer.DrawQuad(Quad::FromRect({0, 0, 10, 10}), a.get());
    renderer.DrawQuad(Quad::FromRect({10, 0, 10, 10}), a.get());
    renderer.DrawQuad(Quad::FromRect({20, 0, 10, 10}), b.get());
    renderer.PushClipRect({0, 0, 50, 50});
    renderer.DrawQuad(Quad::FromRect({30, 0, 10, 10}), b.get());
    renderer.DrawQuad(Quad::FromRect({60, 60, 10, 10}), b.get()); // outside the clip
    renderer.PushClipRect({0, 0, 50, 50});                        // same effective clip: no break
    renderer.DrawQuad(Quad::FromRect({40, 0, 5, 5}), b.get());
    renderer.PopClipRect();
    renderer.PopClipRect();
    renderer.DrawQuad(Quad::FromRect({200, 0, 10, 10})); // outside the output
    // This quad ends exactly at the output's top edge, 90 + 10 = 100, and still counts as visible.
    // Without a texture it cannot join the batch before it.
    renderer.DrawQuad(Quad::FromRect({0, 90, 10, 10}));
    renderer.EndFrame();
    const RenderStats& s = renderer.stats();
    // Eight quads were submitted. The two lying outside the clip or the output are counted as
    // culled and left out of this number.
    EXPECT_EQ(s.quads, 6);
    EXPECT_EQ(s.culledQuads, 2);
    EXPECT_EQ(s.drawCalls, 4); // a | b | b clipped | untextured
    // One change enters the 50x50 clip and one leaves it. The nested push of the same rect and its
    // pop alter nothing and are not counted.
    EXPECT_EQ(s.clipChanges, 2);
}

TEST(NullRendererStats, DestroyedTextureDropsItsBatchAndUnbalancedPopIsReported)
{
    Debug::Capture capture;
    NullRenderer renderer(10, 10);
    auto texture = std::make_shared<Texture2D>(1, 1);
    renderer.BeginFrame();
    renderer.DrawQuad(Quad::FromRect({0, 0, 5, 5}), texture.get());
    // The quad is already queued when its texture dies, so the renderer has to notice this before
    // EndFrame submits the batch. The batch is dropped, which leaves no draw call.
    texture.reset();
    // Nothing was pushed, so this pop has no clip to remove. It is logged as an error and the
    // frame still ends normally.
    renderer.PopClipRect();
    renderer.EndFrame();
    EXPECT_EQ(renderer.stats().drawCalls, 0);
    EXPECT_TRUE(capture.Contains(LogType::Error, "PopClipRect"));
}

} // namespace
} // namespace Engine::Render
