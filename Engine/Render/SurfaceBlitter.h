#pragma once
// Draws axis-aligned, uniformly tinted quads straight into an RGBA32 surface the way SDL's software renderer draws
// them (the same integer rects and clipping, SDL's linear scaling, SDL's source-over arithmetic), without its
// per-quad cost: SDL scales the texture into a fresh surface for every scaled copy, while here the copy of a texture
// rect at a size is made once per texture version, kept as long as it is drawn, and drawn by its spans (SpanImage).
// Quads it does not take (rotated, skewed, mirrored, with a colour per corner, huge) are left to the caller.
// Draws are queued and run at Flush(), which the caller runs before it draws into the target itself: walking the
// queue backwards first, it leaves out the pixels of each draw that later draws in the queue overwrite with opaque
// spans (an untinted or only colour-tinted opaque span writes the same whatever lies under it), so the picture is
// the same as drawing every quad in order.
// Copies key on the texture's liveness token (held, so the key is never reused); what is drawn is the texture as of
// its last Apply(). Copies not drawn for kIdleFrames frames, of dead textures, or, past kBudgetBytes, not drawn in
// the frame just ended are freed at the end of a frame.
// Main thread only.
#include "Engine/Core/Object.h"
#include "Engine/Render/RowCoverage.h"
#include "Engine/Render/SpanImage.h"

#include <SDL.h>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Engine
{
class Texture2D;
}

namespace Engine::Render
{

class SurfaceBlitter
{
public:
    static constexpr int kIdleFrames = 30;
    static constexpr size_t kBudgetBytes = size_t{64} << 20;

    // `target` must be RGBA32 and outlive the blitter. `drawExternal` draws what QueueExternal queued.
    SurfaceBlitter(SDL_Surface* target, std::function<void(int id)> drawExternal);

    void Clear(SDL_Color color);
    // nullptr: the whole target.
    void SetClip(const SDL_Rect* clip);
    // `corners` on the target, top-left, top-right, bottom-right, bottom-left, with the tint and uvs SDL would get.
    static bool Takes(const std::array<SDL_Vertex, 4>& corners, const Texture2D* texture);
    // A quad it takes.
    void Draw(const std::array<SDL_Vertex, 4>& corners, const Texture2D* texture);
    // A draw the caller makes into the target itself, run in its place in the queue; it covers nothing.
    void QueueExternal(int id);
    // Draws what is queued.
    void Flush();
    void EndFrame();

    int scaledCopyCount() const { return static_cast<int>(m_Scaled.size()); }

private:
    struct Key
    {
        const LifeToken* token;
        uint64_t version;
        int x, y, w, h;
        int width, height;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash
    {
        size_t operator()(const Key& key) const;
    };
    struct ScaledCopy
    {
        std::shared_ptr<LifeToken> token;
        std::unique_ptr<SpanImage> image;
        int lastFrame = 0;
    };
    // A queued draw: `part` of `image` (a copy in m_Scaled, kept until EndFrame, which flushes first) with its
    // top-left at `at`, or without an image a part.w x part.h fill of `tint`, or with an `external` id the caller's.
    struct Pending
    {
        const SpanImage* image;
        SDL_Rect part;
        SDL_Point at;
        SDL_Color tint;
        bool replace; // a fill that overwrites instead of blending
        int external = -1;
        uint32_t firstPiece = 0;
        uint32_t endPiece = 0;
    };
    // A row stretch of a queued draw that no later draw covers.
    struct Piece
    {
        int y, x0, x1;
    };

    void DrawTextured(const Texture2D& texture, SDL_Rect source, SDL_Rect dest, SDL_Color tint);
    // `source` at width x height (scaled, or copied when that is its size), made on first use.
    const SpanImage* Scaled(const Texture2D& texture, const SDL_Rect& source, int width, int height);
    // The `part` of `image` unscaled at `dest`'s position, cut by the clip.
    void Blit(const SpanImage& image, SDL_Rect part, SDL_Rect dest, SDL_Color tint);
    void Fill(SDL_Rect rect, SDL_Color color);
    // Finds the draw's pieces, then adds what it covers to m_Coverage (the draws after it are in already).
    void Occlude(Pending& draw);
    void DrawPieces(const Pending& draw) const;
    uint8_t* TargetAt(int x, int y) const;

    SDL_Surface* m_Target;
    std::function<void(int)> m_DrawExternal;
    SDL_Rect m_Clip;
    int m_Frame = 0;
    size_t m_Bytes = 0;
    std::unordered_map<Key, ScaledCopy, KeyHash> m_Scaled;
    std::vector<Pending> m_Pending;
    std::vector<Piece> m_Pieces;
    RowCoverage m_Coverage;
};

} // namespace Engine::Render
