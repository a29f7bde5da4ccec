// The offscreen renderer draws axis-aligned quads itself: each case is drawn by it and, as reference, by SDL's own
// software renderer from the same triangles, and the two pictures must agree to blending rounding (also where the
// renderer leaves out what later opaque draws cover).
#include "Engine/Render/SdlRenderer.h"
#include "Engine/Render/Texture2D.h"

#include <gtest/gtest.h>

namespace Engine::Render
{
namespace
{

// Both renderers draw into a picture of this size. The reference also subtracts y from kH, because
// engine coordinates run upwards and SDL's run downwards.
constexpr int kW = 96;
constexpr int kH = 80;

// Colour ramps with an alpha that runs from clear to opaque, so scaling and blending both show.
std::shared_ptr<Texture2D> Ramp()
{
    // Red and green stay below 256 (39 * 6 = 234, 29 * 8 = 232), so only alpha wraps. In row 0 it
    // climbs from 35 at x = 5 to 252 at x = 36 and drops to 3 at x = 37, which gives the filter a
    // hard edge as well as a slope.
    Image image(40, 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            image.SetPixel(x, y,
                           {static_cast<uint8_t>(x * 6), static_cast<uint8_t>(y * 8), 160,
                            static_cast<uint8_t>(x < 5 ? 255 : (x * 7 + y * 3) % 256)});
    return std::make_shared<Texture2D>(std::move(image), "ramp");
}

// A tile: an opaque body of changing colours inside a half-clear rim.
std::shared_ptr<Texture2D> Tile()
{
    Image image(40, 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
        {
            // The rim is three pixels wide on each side, which leaves an opaque body of 34 by 24.
            // A tile therefore hides what lies under its body but must still blend along its rim.
            const bool rim = x < 3 || y < 3 || x >= 37 || y >= 27;
            image.SetPixel(x, y,
                           {static_cast<uint8_t>(200 - x * 4), static_cast<uint8_t>(60 + y * 5),
                            static_cast<uint8_t>(x * y % 256), static_cast<uint8_t>(rim ? 120 : 255)});
        }
    return std::make_shared<Texture2D>(std::move(image), "tile");
}

// Cases name a texture instead of pointing at one, because each path needs its own kind: the
// reference uses SDL textures made for its renderer, the engine path a Texture2D.
enum class Tex
{
    Ramp,
    Tile,
    None
};

// The defaults let a case give just a quad, which then shows the ramp without a clip. The clip is
// in engine coordinates, with y running upwards.
struct Draw
{
    Quad quad;
    Tex texture = Tex::Ramp;
    std::optional<Rect> clip = {};
};

// Owns the textures for the whole run of cases, so the plain pointers from Get stay valid as long
// as this object lives.
struct Textures
{
    std::shared_ptr<Texture2D> ramp = Ramp();
    std::shared_ptr<Texture2D> tile = Tile();

    // None gives null, which DrawQuad gets for a quad filled with its vertex colours alone.
    const Texture2D* Get(Tex t) const { return t == Tex::Ramp ? ramp.get() : t == Tex::Tile ? tile.get() : nullptr; }
};

// The result belongs to the given renderer and must be destroyed before it.
SdlTexturePtr Upload(SDL_Renderer* renderer, const Texture2D& texture)
{
    SdlTexturePtr sdlTexture(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                               texture.width(), texture.height()));
    SDL_UpdateTexture(sdlTexture.get(), nullptr, texture.image().data(), texture.image().pitch());
    // Blend and scale modes are set per texture. Linear filtering matters for the scaled cases:
    // nearest sampling would give a different picture from the one compared here.
    SDL_SetTextureBlendMode(sdlTexture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(sdlTexture.get(), SDL_ScaleModeLinear);
    return sdlTexture;
}

// The old path: every quad as two SDL triangles on a software renderer.
Image Reference(const std::vector<Draw>& draws, const Textures& textures)
{
    // The order of these locals matters: they are destroyed in reverse, so the textures go before
    // their renderer and the renderer before the surface it draws on.
    SdlSurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32));
    SdlRendererPtr renderer(SDL_CreateSoftwareRenderer(surface.get()));
    // Geometry without a texture takes its blend mode from the renderer, so the translucent solid
    // quad needs this. Textured quads use the mode set in Upload.
    SDL_SetRenderDrawBlendMode(renderer.get(), SDL_BLENDMODE_BLEND);
    const SdlTexturePtr ramp = Upload(renderer.get(), *textures.ramp);
    const SdlTexturePtr tile = Upload(renderer.get(), *textures.tile);
    SDL_SetRenderDrawColor(renderer.get(), 30, 60, 90, 255);
    SDL_RenderClear(renderer.get());
    // Clamps before scaling, so a colour outside 0..1 cannot wrap round in the byte: 0.6 becomes
    // 153 and 1.2 becomes 255.
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    for (const Draw& d : draws)
    {
        // SDL wants the top edge measured from the top of the picture. The clip Rect(22, 17, 31,
        // 29) has yMax 46, so its SDL rect starts at y = 80 - 46 = 34 and keeps its size.
        SDL_Rect rect{};
        if (d.clip)
            rect = {static_cast<int>(d.clip->xMin()), kH - static_cast<int>(d.clip->yMax()),
                    static_cast<int>(d.clip->width), static_cast<int>(d.clip->height)};
        // Set for each draw, with null when there is no clip, so that one draw's clip does not
        // carry over to the next.
        SDL_RenderSetClipRect(renderer.get(), d.clip ? &rect : nullptr);
        std::vector<SDL_Vertex> v;
        // Vertex 0 is the quad's corner 1, so the index list below gives the triangles 1, 2, 3 and
        // 1, 3, 0, which share the diagonal between corners 1 and 3.
        for (int i : {1, 2, 3, 0})
        {
            const Color& c = d.quad.color[i];
            // Both y and v are flipped. Flipping the position alone would draw the texture upside
            // down.
            v.push_back({{d.quad.position[i].x, kH - d.quad.position[i].y},
                         {byte(c.r), byte(c.g), byte(c.b), byte(c.a)},
                         {d.quad.uv[i].x, 1.0f - d.quad.uv[i].y}});
        }
        const int indices[] = {0, 1, 2, 0, 2, 3};
        SDL_Texture* texture = d.texture == Tex::Ramp ? ramp.get() : d.texture == Tex::Tile ? tile.get() : nullptr;
        SDL_RenderGeometry(renderer.get(), texture, v.data(), 4, indices, 6);
    }
    Image image(kW, kH);
    SDL_RenderReadPixels(renderer.get(), nullptr, SDL_PIXELFORMAT_RGBA32, image.data(), image.pitch());
    return image;
}

// All draws of a case go into one frame, so the renderer can know the later opaque draws before it
// settles the earlier ones. Each clip is popped right after its quad, which keeps the stack
// balanced.
Image Drawn(SdlRenderer& renderer, const std::vector<Draw>& draws, const Textures& textures)
{
    // Must be the same colour as the reference's clear, or every uncovered pixel would differ.
    renderer.BeginFrame(Color::FromBytes(30, 60, 90));
    for (const Draw& d : draws)
    {
        if (d.clip)
            renderer.PushClipRect(*d.clip);
        renderer.DrawQuad(d.quad, textures.Get(d.texture));
        if (d.clip)
            renderer.PopClipRect();
    }
    renderer.EndFrame();
    return renderer.ReadPixels();
}

Quad Rotated(Vector2 centre, float half)
{
    Quad quad = Quad::FromRect({centre.x - half, centre.y - half, 2 * half, 2 * half});
    // Keeps the colours and texture coordinates from FromRect and moves just the corners, to the
    // middles of the square's sides. For centre (40, 40) and half 20 they are (40, 20), (20, 40),
    // (40, 60) and (60, 40), so no edge is axis-aligned.
    quad.position = {Vector2{centre.x, centre.y - half}, Vector2{centre.x - half, centre.y},
                     Vector2{centre.x, centre.y + half}, Vector2{centre.x + half, centre.y}};
    return quad;
}

TEST(SurfaceBlitter, DrawsWhatSdlsSoftwareRendererDraws)
{
    struct Case
    {
        const char* name;
        std::vector<Draw> draws;
    };
    const Color tint(1.0f, 0.6f, 0.3f, 0.7f);
    // Changes colours but keeps alpha at 1, so a tile drawn with it still hides what its body
    // covers.
    const Color opaqueTint(0.5f, 1.0f, 0.7f, 1.0f);
    // Draws at the texture's own size, 40 by 30, so only a fractional position or a clip makes
    // these tiles more than a plain copy.
    auto tile = [](float x, float y, Color color = Color::white(), std::optional<Rect> clip = {}) {
        return Draw{Quad::FromRect({x, y, 40, 30}, color), Tex::Tile, clip};
    };
    const Case cases[] = {
        {"unscaled", {{Quad::FromRect({10, 12, 40, 30})}}},
        {"scaled down at fractions", {{Quad::FromRect({10.4f, 12.7f, 23.5f, 17.2f})}}},
        {"scaled up", {{Quad::FromRect({3, 2, 87, 71})}}},
        {"tinted and faded", {{Quad::FromRect({10, 12, 53, 41}, tint)}}},
        {"atlas part", {{Quad::FromRect({20, 20, 31, 27}, Color::white(), {0.25f, 0.2f, 0.5f, 0.6f})}}},
        {"past the edges", {{Quad::FromRect({-13.5f, -9, 60, 50})}, {Quad::FromRect({70, 50, 45, 40})}}},
        {"cut by the clip", {{Quad::FromRect({5, 5, 70, 60}, tint), Tex::Ramp, Rect(22, 17, 31, 29)}}},
        {"solid", {{Quad::FromRect({7.6f, 9.2f, 50.3f, 20.9f}, Color(0.9f, 0.2f, 0.1f, 0.55f)), Tex::None}}},
        {"rotated between rects",
         {{Quad::FromRect({5, 5, 50, 50})}, {Rotated({40, 40}, 20)}, {Quad::FromRect({30, 30, 40, 30}, tint)}}},
        // Draws under later opaque ones, which may leave them out only where they overwrite every pixel.
        {"fully under an opaque tile", {{Quad::FromRect({14, 16, 30, 20})}, tile(10, 12), tile(10, 12)}},
        {"stacked tiles, partly under", {tile(10, 10), tile(22.5f, 18.2f), tile(35, 26), tile(-20, 40)}},
        {"under a scaled tile",
         {tile(10, 10), {Quad::FromRect({5.3f, 6.6f, 61.7f, 47.2f}), Tex::Tile}, {Quad::FromRect({20, 20, 9, 7})}}},
        {"under a translucent tile", {tile(10, 12), tile(14, 15, Color(1, 1, 1, 0.6f))}},
        {"under a colour-tinted opaque tile", {tile(10, 12, tint), tile(14, 15, opaqueTint)}},
        {"under a clipped tile", {tile(10, 12), tile(12, 14, Color::white(), Rect(20, 20, 15, 12))}},
        {"under an opaque fill",
         {tile(10, 12), {Quad::FromRect({15.5f, 20, 30, 10.5f}, Color(0.2f, 0.9f, 0.4f)), Tex::None}}},
        {"an SDL-drawn quad over a queued tile", {tile(20, 20), {Rotated({40, 35}, 18)}, tile(35, 30)}},
    };
    Textures textures;
    // One renderer serves all cases, so anything it keeps from one case must not show in the next.
    auto renderer = SdlRenderer::CreateOffscreen(kW, kH);
    ASSERT_TRUE(renderer);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Image expected = Reference(c.draws, textures);
        const Image actual = Drawn(*renderer, c.draws, textures);
        // Over the opaque clear colour every pixel stays opaque; SDL's own blend loses a few steps of alpha where
        // translucent pixels stack, so only the colours are compared with it.
        int worst = 0;
        int leastAlpha = 255;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
            {
                const Color32 a = actual.GetPixel(x, y);
                const Color32 e = expected.GetPixel(x, y);
                // The differences are ints, so a darker pixel gives a negative number instead of
                // wrapping, and abs sees the true distance.
                for (int d : {a.r - e.r, a.g - e.g, a.b - e.b})
                    worst = std::max(worst, std::abs(d));
                leastAlpha = std::min<int>(leastAlpha, a.a);
            }
        // Two steps out of 255 in any colour channel are allowed for rounding.
        EXPECT_LE(worst, 2);
        EXPECT_EQ(leastAlpha, 255);
    }
}

TEST(SurfaceBlitter, KeepsAScaledCopyWhileItIsDrawn)
{
    auto renderer = SdlRenderer::CreateOffscreen(kW, kH);
    auto texture = Ramp();
    auto frame = [&](const std::vector<Rect>& rects)
    {
        renderer->BeginFrame();
        for (const Rect& rect : rects)
            renderer->DrawQuad(Quad::FromRect(rect), texture.get());
        renderer->EndFrame();
    };
    // Both rects are 20 by 15 at different places, so one scaled copy serves them both.
    frame({{0, 0, 20, 15}, {30, 0, 20, 15}});
    EXPECT_EQ(renderer->scaledCopyCount(), 1) << "one copy per size";
    frame({{5, 5, 21, 15}});
    EXPECT_EQ(renderer->scaledCopyCount(), 2);
    // Only the 21 by 15 size is drawn here, so the 20 by 15 copy goes unused long enough to be
    // dropped while the other is kept by its use.
    for (int i = 0; i < SurfaceBlitter::kIdleFrames; ++i)
        frame({{5, 5, 21, 15}});
    EXPECT_EQ(renderer->scaledCopyCount(), 1) << "a size not drawn for a while is freed";
    // Apply counts as an edit even though no pixel changed. The copy made before it is still held
    // in the next frame, so the count is 2 and not 1.
    texture->Apply();
    frame({{5, 5, 21, 15}});
    EXPECT_EQ(renderer->scaledCopyCount(), 2) << "an edited texture is scaled again";
    // Drops the last reference. The copies go during the next frame, even though that frame draws
    // nothing.
    texture.reset();
    frame({});
    EXPECT_EQ(renderer->scaledCopyCount(), 0) << "a dead texture's copies are freed";
}

// SDL's triangles wait in the queue until the frame ends: one drawn before its texture is edited must still show
// the texture as it was then.
TEST(SurfaceBlitter, QueuedTrianglesKeepTheTextureAsItWasWhenDrawn)
{
    auto renderer = SdlRenderer::CreateOffscreen(kW, kH);
    auto texture = std::make_shared<Texture2D>(Image(8, 8), "plain");
    auto paint = [&](Color color)
    {
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                texture->SetPixel(x, y, color);
        texture->Apply();
    };
    paint(Color(1, 0, 0, 1));
    renderer->BeginFrame(Color::black());
    // A diamond is not axis-aligned, so it takes the queued triangle path this test is about; an
    // upright quad would not.
    renderer->DrawQuad(Rotated({20, 40}, 12), texture.get());
    renderer->DrawQuad(Quad::FromRect({40, 0, 10, 10})); // another batch in between
    paint(Color(0, 0, 1, 1));
    renderer->DrawQuad(Rotated({70, 40}, 12), texture.get());
    renderer->EndFrame();
    const Image pixels = renderer->ReadPixels();
    // ReadPixels counts rows from the top, hence kH - 40. The sample is the centre of the diamond,
    // well away from its blended edges.
    const Color32 first = pixels.GetPixel(20, kH - 40);
    const Color32 second = pixels.GetPixel(70, kH - 40);
    EXPECT_EQ(std::vector<int>({first.r, first.b}), std::vector<int>({255, 0}));
    EXPECT_EQ(std::vector<int>({second.r, second.b}), std::vector<int>({0, 255}));
}

} // namespace
} // namespace Engine::Render
