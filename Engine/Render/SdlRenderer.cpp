/*
 * Draws the engine's quad batches through SDL, either to a window or to an offscreen surface.
 * OnDrawBatch turns quads into corners in SDL's y-down space, hands those the blitter takes to it
 * and collects the rest as triangles, which DrawGeometry sends on. Without a blitter they go to
 * SDL at once; with one they wait in m_Queued under an id until the blitter calls DrawQueued.
 * Queued entries hold raw texture pointers, so the queue must be run before a texture is replaced
 * or freed. OnEndFrame therefore flushes first, then captures, presents and frees.
 */
#include "Engine/Render/SdlRenderer.h"

#include "Engine/Core/Debug.h"
#include "Engine/Math/Mathf.h"
#include "Engine/Render/Texture2D.h"

#include <fmt/format.h>

namespace Engine::Render
{

namespace
{

Uint8 ToByte(float v)
{
    // Clamping first keeps the product within 0..255, so the cast cannot wrap: 0.2 gives 51 and
    // 1.7 gives 255.
    return static_cast<Uint8>(Mathf::RoundToInt(Mathf::Clamp01(v) * 255.0f));
}

SDL_Color ToSdl(Color c)
{
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

} // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::CreateForWindow(SDL_Window* window, bool vsync)
{
    Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    SdlRendererPtr renderer(SDL_CreateRenderer(window, -1, flags));
    if (!renderer)
    {
        Debug::Log(fmt::format("Renderer: no accelerated renderer ({}), using software", SDL_GetError()));
        renderer.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
    }
    if (!renderer)
    {
        Debug::LogError(fmt::format("Renderer: cannot create a window renderer: {}", SDL_GetError()));
        return nullptr;
    }
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer.get(), &width, &height);
    // Plain new, because make_unique cannot reach the private constructor.
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(renderer), true, nullptr, width, height));
}

std::unique_ptr<SdlRenderer> SdlRenderer::CreateOffscreen(int width, int height)
{
    if (width <= 0 || height <= 0 || width > Image::kMaxDimension || height > Image::kMaxDimension)
    {
        Debug::LogError(
            fmt::format("Renderer: offscreen size {}x{} is outside 1..{}", width, height, Image::kMaxDimension));
        return nullptr;
    }
    SdlSurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    // A failed surface leaves the renderer null as well, so one check covers both failures.
    SdlRendererPtr renderer(surface ? SDL_CreateSoftwareRenderer(surface.get()) : nullptr);
    if (!renderer)
    {
        Debug::LogError(fmt::format("Renderer: cannot create an offscreen renderer: {}", SDL_GetError()));
        return nullptr;
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(renderer), false, std::move(surface), width, height));
}

SdlRenderer::SdlRenderer(SdlRendererPtr renderer, bool windowed, SdlSurfacePtr surface, int width, int height)
    : IRenderer(width, height), m_Surface(std::move(surface)), m_Renderer(std::move(renderer)), m_Windowed(windowed)
{
    SDL_SetRenderDrawBlendMode(m_Renderer.get(), SDL_BLENDMODE_BLEND);
    // Tests the member, as the parameter has been moved from. The callback captures this, so the
    // object must stay at one address; the blitter, declared last, is destroyed before the surface
    // it was given.
    if (m_Surface)
        m_Blitter = std::make_unique<SurfaceBlitter>(m_Surface.get(), [this](int id) { DrawQueued(id); });
}

SdlRenderer::~SdlRenderer() = default;

Image SdlRenderer::ReadPixels() const
{
    // Running the waiting draws changes the queue and the target, hence the cast in a const
    // method.
    const_cast<SdlRenderer*>(this)->FlushQueued();
    Image image(width(), height());
    if (SDL_RenderReadPixels(m_Renderer.get(), nullptr, SDL_PIXELFORMAT_RGBA32, image.data(), image.pitch()) != 0)
        Debug::LogError(fmt::format("Renderer: cannot read pixels: {}", SDL_GetError()));
    return image;
}

void SdlRenderer::OnBeginFrame(Color clearColor)
{
    if (m_Windowed)
    {
        // The window may have been resized since the last frame; if the query fails, the earlier
        // size stays in use.
        int w = 0, h = 0;
        if (SDL_GetRendererOutputSize(m_Renderer.get(), &w, &h) == 0)
            SetOutputSize(w, h);
    }
    SDL_RenderSetClipRect(m_Renderer.get(), nullptr);
    m_ClipEmpty = false;
    m_SdlClip.reset();
    SDL_Color c = ToSdl(clearColor);
    if (m_Blitter)
    {
        m_Blitter->SetClip(nullptr);
        m_Blitter->Clear(c);
        return;
    }
    SDL_SetRenderDrawColor(m_Renderer.get(), c.r, c.g, c.b, c.a);
    SDL_RenderClear(m_Renderer.get());
}

void SdlRenderer::OnSetClip(const std::optional<Rect>& clip)
{
    if (!clip)
    {
        m_ClipEmpty = false;
        m_SdlClip.reset();
        SDL_RenderSetClipRect(m_Renderer.get(), nullptr);
        if (m_Blitter)
            m_Blitter->SetClip(nullptr);
        return;
    }
    // Rounds each edge rather than the size, so two clips that share an edge meet without a gap or
    // overlap. The y edges swap ends: on a target 600 high, yMin 500 and yMax 590 give top 10 and
    // bottom 100.
    int x0 = Mathf::RoundToInt(clip->xMin());
    int x1 = Mathf::RoundToInt(clip->xMax());
    int top = height() - Mathf::RoundToInt(clip->yMax());
    int bottom = height() - Mathf::RoundToInt(clip->yMin());
    m_ClipEmpty = x1 <= x0 || bottom <= top;
    SDL_Rect rect{x0, top, x1 - x0, bottom - top};
    // SDL and m_SdlClip keep the earlier clip here, which no new draw sees, because OnDrawBatch
    // returns early while m_ClipEmpty is set.
    if (m_ClipEmpty)
        return;
    m_SdlClip = rect;
    SDL_RenderSetClipRect(m_Renderer.get(), &rect);
    if (m_Blitter)
        m_Blitter->SetClip(&rect);
}

void SdlRenderer::OnDrawBatch(const Texture2D* texture, std::span<const Quad> quads)
{
    if (m_ClipEmpty)
        return;
    m_Vertices.clear();
    m_Indices.clear();
    float h = static_cast<float>(height());
    for (const Quad& quad : quads)
    {
        // A quad that is clear at every corner changes no pixel; software rasterising would still walk it.
        if (quad.color[0].a <= 0 && quad.color[1].a <= 0 && quad.color[2].a <= 0 && quad.color[3].a <= 0)
            continue;
        // Top-left, top-right, bottom-right, bottom-left on screen: the order SDL's software renderer recognises as
        // an axis-aligned rect and copies exactly (its generic triangle path samples small textures coarsely).
        std::array<SDL_Vertex, 4> corners;
        // Flips y for both position and uv: on a target 600 high, y 590 becomes 10, and a uv y of
        // 1 becomes 0.
        for (int k = 0; int i : {1, 2, 3, 0})
            corners[k++] = {{quad.position[i].x, h - quad.position[i].y},
                            ToSdl(quad.color[i]),
                            {quad.uv[i].x, 1.0f - quad.uv[i].y}};
        if (m_Blitter && m_Blitter->Takes(corners, texture))
        {
            DrawGeometry(texture); // the triangles queued so far lie under this quad
            m_Blitter->Draw(corners, texture);
            continue;
        }
        int base = static_cast<int>(m_Vertices.size());
        m_Vertices.insert(m_Vertices.end(), corners.begin(), corners.end());
        // The two triangles share the diagonal from the first to the third corner; a second quad,
        // with base 4, adds 4, 5, 6, 4, 6, 7.
        for (int i : {0, 1, 2, 0, 2, 3})
            m_Indices.push_back(base + i);
    }
    DrawGeometry(texture);
}

void SdlRenderer::DrawGeometry(const Texture2D* texture)
{
    if (m_Vertices.empty())
        return;
    // A queued draw of this texture must see it as it was uploaded then.
    if (texture && m_Blitter && !m_Queued.empty() && UploadChanges(*texture))
        FlushQueued();
    // Must follow the flush above, since an upload may overwrite or destroy the texture that
    // queued entries point to.
    SDL_Texture* sdlTexture = texture ? Upload(*texture) : nullptr;
    if (texture && !sdlTexture)
    {
        m_Vertices.clear();
        m_Indices.clear();
        return;
    }
    if (m_Blitter)
    {
        // Run in its place among the direct draws, at the blitter's next flush.
        m_Queued.push_back({sdlTexture, std::move(m_Vertices), std::move(m_Indices), m_SdlClip});
        m_Blitter->QueueExternal(static_cast<int>(m_Queued.size()) - 1);
        // A moved-from vector is in an unspecified state, so clear makes both empty for the next
        // quads.
        m_Vertices.clear();
        m_Indices.clear();
        return;
    }
    RenderGeometry(sdlTexture, m_Vertices, m_Indices);
    m_Vertices.clear();
    m_Indices.clear();
}

void SdlRenderer::RenderGeometry(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices,
                                 const std::vector<int>& indices)
{
    if (SDL_RenderGeometry(m_Renderer.get(), texture, vertices.data(), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(indices.size())) != 0)
        Debug::LogError(fmt::format("Renderer: SDL_RenderGeometry failed: {}", SDL_GetError()));
}

void SdlRenderer::DrawQueued(int id)
{
    const QueuedGeometry& queued = m_Queued[static_cast<size_t>(id)];
    // Uses the clip stored with the entry, because the current one may have changed since it was
    // queued.
    SDL_RenderSetClipRect(m_Renderer.get(), queued.clip ? &*queued.clip : nullptr);
    RenderGeometry(queued.texture, queued.vertices, queued.indices);
    // Direct draws into the surface follow: SDL's queue is run now.
    SDL_RenderFlush(m_Renderer.get());
}

void SdlRenderer::FlushQueued()
{
    if (!m_Blitter)
        return;
    m_Blitter->Flush();
    // Cleared only after the flush, whose callbacks index into this vector.
    m_Queued.clear();
}

// A texture without an entry gives false: no queued draw can refer to it, so nothing has to be
// flushed for it.
bool SdlRenderer::UploadChanges(const Texture2D& texture) const
{
    auto found = m_Textures.find(texture.lifeToken().get());
    return found != m_Textures.end() && found->second.version != texture.version();
}

SDL_Texture* SdlRenderer::Upload(const Texture2D& texture)
{
    const auto& token = texture.lifeToken();
    UploadedTexture& entry = m_Textures[token.get()];
    entry.token = token;
    if (entry.version == texture.version())
        return entry.texture.get();
    // Recorded before creation is tried, so after a failure later draws of this version get null
    // at the check above, without another attempt or log line.
    entry.version = texture.version();
    // A new version of the same size reuses the SDL texture and only replaces its pixels.
    if (!entry.texture || entry.width != texture.width() || entry.height != texture.height())
    {
        entry.width = texture.width();
        entry.height = texture.height();
        entry.texture.reset(texture.image().empty()
                                ? nullptr
                                : SDL_CreateTexture(m_Renderer.get(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                                    entry.width, entry.height));
        if (!entry.texture)
        {
            Debug::LogError(fmt::format("Renderer: cannot upload texture {} ({}x{}): {}", texture.name(), entry.width,
                                        entry.height, SDL_GetError()));
            return nullptr;
        }
        SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(entry.texture.get(), SDL_ScaleModeLinear);
    }
    SDL_UpdateTexture(entry.texture.get(), nullptr, texture.image().data(), texture.image().pitch());
    return entry.texture.get();
}

void SdlRenderer::FreeDeadTextures()
{
    // The shared token keeps the alive flag readable after the Texture2D itself is gone.
    std::erase_if(m_Textures, [](const auto& item) { return !item.second.token->alive; });
}

void SdlRenderer::OnEndFrame()
{
    FlushQueued();
    if (m_CaptureRequested)
    {
        m_LastCapture = ReadPixels();
        m_CaptureRequested = false;
    }
    if (m_Windowed)
        SDL_RenderPresent(m_Renderer.get());
    FreeDeadTextures();
    if (m_Blitter)
        m_Blitter->EndFrame();
}

} // namespace Engine::Render
