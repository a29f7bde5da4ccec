#pragma once
// SDL_Renderer backend, in two forms:
// - window: accelerated SDL_Renderer (software when no accelerated driver exists), presented at EndFrame;
// - offscreen: the software renderer drawing into an RGBA surface. It needs no video subsystem and no display, so
//   tests and headless screenshots run in CI; blending is SDL's standard src-alpha/one-minus-src-alpha. Axis-aligned
//   quads of one tint (nearly all the UI draws) go straight into the surface through SurfaceBlitter, which draws
//   them as SDL would but keeps their scaled copies; the rest are SDL triangles, queued among the direct draws and
//   run in their place when the blitter flushes (before the target is read and at the end of the frame).
// Quads become SDL_RenderGeometry triangles; positions and uvs are flipped from the engine's y-up space.
// Textures are uploaded on first draw and kept per renderer, keyed by the texture's liveness token (held, so the
// key is never reused); a new Texture2D::version() re-uploads, and entries of dead textures are freed at EndFrame.
// Screenshots: CaptureNextFrame() copies the target at the end of the next frame, before it is presented (a
// window's back buffer is undefined after present). Offscreen targets can also be read at any time.
#include "Engine/Core/Object.h"
#include "Engine/Render/IRenderer.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/SdlDeleter.h"
#include "Engine/Render/SurfaceBlitter.h"

#include <SDL.h>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace Engine::Render
{

class SdlRenderer : public IRenderer
{
public:
    // nullptr with a logged error on failure.
    static std::unique_ptr<SdlRenderer> CreateForWindow(SDL_Window* window, bool vsync);
    static std::unique_ptr<SdlRenderer> CreateOffscreen(int width, int height);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Current contents of the target, with what is queued drawn first (for a window, meaningful only inside a frame).
    Image ReadPixels() const;
    void CaptureNextFrame() { m_CaptureRequested = true; }
    const std::optional<Image>& lastCapture() const { return m_LastCapture; }

    bool offscreen() const { return !m_Windowed; }
    int uploadedTextureCount() const { return static_cast<int>(m_Textures.size()); }
    int scaledCopyCount() const { return m_Blitter ? m_Blitter->scaledCopyCount() : 0; }
    SDL_Renderer* handle() const { return m_Renderer.get(); }

protected:
    void OnBeginFrame(Color clearColor) override;
    void OnSetClip(const std::optional<Rect>& clip) override;
    void OnDrawBatch(const Texture2D* texture, std::span<const Quad> quads) override;
    void OnEndFrame() override;

private:
    struct UploadedTexture
    {
        std::shared_ptr<LifeToken> token;
        SdlTexturePtr texture;
        uint64_t version = 0;
        int width = 0;
        int height = 0;
    };

    // Triangles waiting in the blitter's queue; the texture stays uploaded as it is until the queue is run.
    struct QueuedGeometry
    {
        SDL_Texture* texture;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
        std::optional<SDL_Rect> clip;
    };

    SdlRenderer(SdlRendererPtr renderer, bool windowed, SdlSurfacePtr surface, int width, int height);
    SDL_Texture* Upload(const Texture2D& texture);
    // True when Upload would replace what an earlier upload of `texture` holds.
    bool UploadChanges(const Texture2D& texture) const;
    void DrawGeometry(const Texture2D* texture);
    void RenderGeometry(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices);
    void DrawQueued(int id);
    void FlushQueued();
    void FreeDeadTextures();

    // Declared in this order so that the textures go before their renderer, and the renderer before its target.
    SdlSurfacePtr m_Surface;
    SdlRendererPtr m_Renderer;
    bool m_Windowed;
    bool m_ClipEmpty = false;
    bool m_CaptureRequested = false;
    std::optional<Image> m_LastCapture;
    std::vector<SDL_Vertex> m_Vertices;
    std::vector<int> m_Indices;
    std::optional<SDL_Rect> m_SdlClip;
    std::vector<QueuedGeometry> m_Queued; // offscreen only
    std::unordered_map<const LifeToken*, UploadedTexture> m_Textures;
    std::unique_ptr<SurfaceBlitter> m_Blitter; // offscreen only
};

} // namespace Engine::Render
