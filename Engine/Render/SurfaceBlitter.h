#pragma once
// Draws axis-aligned, uniformly tinted quads straight into an RGBA32 surface the way SDL's software renderer draws
// them (the same integer rects and clipping, SDL's linear scaling, SDL's source-over arithmetic), without its
// per-quad cost: SDL scales the texture into a fresh surface for every scaled copy, while here the copy of a texture
// rect at a size is made once per texture version, kept as long as it is drawn, and drawn by its spans (SpanImage).
// Quads it does not take (rotated, skewed, mirrored, with a colour per corner, huge) are left to the caller.
// Copies key on the texture's liveness token (held, so the key is never reused); what is drawn is the texture as of
// its last Apply(). Copies not drawn for kIdleFrames frames, of dead textures, or, past kBudgetBytes, not drawn in
// the frame just ended are freed at the end of a frame.
// Main thread only.
#include "Engine/Core/Object.h"
#include "Engine/Render/SpanImage.h"

#include <SDL.h>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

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

    // `target` must be RGBA32 and outlive the blitter.
    explicit SurfaceBlitter(SDL_Surface* target);

    void Clear(SDL_Color color);
    // nullptr: the whole target.
    void SetClip(const SDL_Rect* clip);
    // `corners` on the target, top-left, top-right, bottom-right, bottom-left, with the tint and uvs SDL would get.
    static bool Takes(const std::array<SDL_Vertex, 4>& corners, const Texture2D* texture);
    // A quad it takes.
    void Draw(const std::array<SDL_Vertex, 4>& corners, const Texture2D* texture);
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

    void DrawTextured(const Texture2D& texture, SDL_Rect source, SDL_Rect dest, SDL_Color tint);
    // `source` at width x height (scaled, or copied when that is its size), made on first use.
    const SpanImage* Scaled(const Texture2D& texture, const SDL_Rect& source, int width, int height);
    // The `part` of `image` unscaled at `dest`'s position, cut by the clip.
    void Blit(const SpanImage& image, SDL_Rect part, SDL_Rect dest, SDL_Color tint);
    void Fill(SDL_Rect rect, SDL_Color color);
    uint8_t* TargetAt(int x, int y) const;

    SDL_Surface* m_Target;
    SDL_Rect m_Clip;
    int m_Frame = 0;
    size_t m_Bytes = 0;
    std::unordered_map<Key, ScaledCopy, KeyHash> m_Scaled;
};

} // namespace Engine::Render
