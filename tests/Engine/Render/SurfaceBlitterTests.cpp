// The offscreen renderer draws axis-aligned quads itself: each case is drawn by it and, as reference, by SDL's own
// software renderer from the same triangles, and the two pictures must agree to blending rounding.
#include "Engine/Render/SdlRenderer.h"
#include "Engine/Render/Texture2D.h"

#include <gtest/gtest.h>

namespace Engine::Render
{
namespace
{

constexpr int kW = 96;
constexpr int kH = 80;

// Colour ramps with an alpha that runs from clear to opaque, so scaling and blending both show.
std::shared_ptr<Texture2D> Ramp()
{
    Image image(40, 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            image.SetPixel(x, y,
                           {static_cast<uint8_t>(x * 6), static_cast<uint8_t>(y * 8), 160,
                            static_cast<uint8_t>(x < 5 ? 255 : (x * 7 + y * 3) % 256)});
    return std::make_shared<Texture2D>(std::move(image), "ramp");
}

struct Draw
{
    Quad quad;
    bool textured = true;
};

// The old path: every quad as two SDL triangles on a software renderer.
Image Reference(const std::vector<Draw>& draws, const std::optional<Rect>& clip, const Texture2D& texture)
{
    SdlSurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32));
    SdlRendererPtr renderer(SDL_CreateSoftwareRenderer(surface.get()));
    SDL_SetRenderDrawBlendMode(renderer.get(), SDL_BLENDMODE_BLEND);
    SdlTexturePtr sdlTexture(SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                               texture.width(), texture.height()));
    SDL_UpdateTexture(sdlTexture.get(), nullptr, texture.image().data(), texture.image().pitch());
    SDL_SetTextureBlendMode(sdlTexture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(sdlTexture.get(), SDL_ScaleModeLinear);
    SDL_SetRenderDrawColor(renderer.get(), 30, 60, 90, 255);
    SDL_RenderClear(renderer.get());
    if (clip)
    {
        SDL_Rect rect{static_cast<int>(clip->xMin()), kH - static_cast<int>(clip->yMax()),
                      static_cast<int>(clip->width), static_cast<int>(clip->height)};
        SDL_RenderSetClipRect(renderer.get(), &rect);
    }
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    for (const Draw& d : draws)
    {
        std::vector<SDL_Vertex> v;
        for (int i : {1, 2, 3, 0})
        {
            const Color& c = d.quad.color[i];
            v.push_back({{d.quad.position[i].x, kH - d.quad.position[i].y},
                         {byte(c.r), byte(c.g), byte(c.b), byte(c.a)},
                         {d.quad.uv[i].x, 1.0f - d.quad.uv[i].y}});
        }
        const int indices[] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(renderer.get(), d.textured ? sdlTexture.get() : nullptr, v.data(), 4, indices, 6);
    }
    Image image(kW, kH);
    SDL_RenderReadPixels(renderer.get(), nullptr, SDL_PIXELFORMAT_RGBA32, image.data(), image.pitch());
    return image;
}

Image Drawn(SdlRenderer& renderer, const std::vector<Draw>& draws, const std::optional<Rect>& clip,
            const Texture2D& texture)
{
    renderer.BeginFrame(Color::FromBytes(30, 60, 90));
    if (clip)
        renderer.PushClipRect(*clip);
    for (const Draw& d : draws)
        renderer.DrawQuad(d.quad, d.textured ? &texture : nullptr);
    if (clip)
        renderer.PopClipRect();
    renderer.EndFrame();
    return renderer.ReadPixels();
}

Quad Rotated(Vector2 centre, float half)
{
    Quad quad = Quad::FromRect({centre.x - half, centre.y - half, 2 * half, 2 * half});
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
        std::optional<Rect> clip;
    };
    const Color tint(1.0f, 0.6f, 0.3f, 0.7f);
    const Case cases[] = {
        {"unscaled", {{Quad::FromRect({10, 12, 40, 30})}}, {}},
        {"scaled down at fractions", {{Quad::FromRect({10.4f, 12.7f, 23.5f, 17.2f})}}, {}},
        {"scaled up", {{Quad::FromRect({3, 2, 87, 71})}}, {}},
        {"tinted and faded", {{Quad::FromRect({10, 12, 53, 41}, tint)}}, {}},
        {"atlas part", {{Quad::FromRect({20, 20, 31, 27}, Color::white(), {0.25f, 0.2f, 0.5f, 0.6f})}}, {}},
        {"past the edges", {{Quad::FromRect({-13.5f, -9, 60, 50})}, {Quad::FromRect({70, 50, 45, 40})}}, {}},
        {"cut by the clip", {{Quad::FromRect({5, 5, 70, 60}, tint)}}, Rect(22, 17, 31, 29)},
        {"solid", {{Quad::FromRect({7.6f, 9.2f, 50.3f, 20.9f}, Color(0.9f, 0.2f, 0.1f, 0.55f)), false}}, {}},
        {"rotated between rects",
         {{Quad::FromRect({5, 5, 50, 50})}, {Rotated({40, 40}, 20)}, {Quad::FromRect({30, 30, 40, 30}, tint)}},
         {}},
    };
    auto texture = Ramp();
    auto renderer = SdlRenderer::CreateOffscreen(kW, kH);
    ASSERT_TRUE(renderer);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Image expected = Reference(c.draws, c.clip, *texture);
        const Image actual = Drawn(*renderer, c.draws, c.clip, *texture);
        int worst = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
            {
                const Color32 a = actual.GetPixel(x, y);
                const Color32 e = expected.GetPixel(x, y);
                for (int d : {a.r - e.r, a.g - e.g, a.b - e.b, a.a - e.a})
                    worst = std::max(worst, std::abs(d));
            }
        EXPECT_LE(worst, 2);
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
    frame({{0, 0, 20, 15}, {30, 0, 20, 15}});
    EXPECT_EQ(renderer->scaledCopyCount(), 1) << "one copy per size";
    frame({{5, 5, 21, 15}});
    EXPECT_EQ(renderer->scaledCopyCount(), 2);
    for (int i = 0; i < SurfaceBlitter::kIdleFrames; ++i)
        frame({{5, 5, 21, 15}});
    EXPECT_EQ(renderer->scaledCopyCount(), 1) << "a size not drawn for a while is freed";
    texture->Apply();
    frame({{5, 5, 21, 15}});
    EXPECT_EQ(renderer->scaledCopyCount(), 2) << "an edited texture is scaled again";
    texture.reset();
    frame({});
    EXPECT_EQ(renderer->scaledCopyCount(), 0) << "a dead texture's copies are freed";
}

} // namespace
} // namespace Engine::Render
