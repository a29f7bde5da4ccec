#pragma once
// Text rasterisation and the caches behind the UI's Text component.
// Layout(text, settings) and Render(text, settings, color) are memoised in two LRU caches: layouts keyed by
// (string, font, size, style, alignment, spacing, wrap width, scale) and textures by the same plus the colour's RGB.
// The alpha is not baked: draw the texture tinted (1, 1, 1, color.a), so fading text never re-rasterises.
// Rich-text colours are baked with their own alpha. Transparent texels carry the base colour, which keeps filtered
// edges free of dark fringes. Texture entries are evicted least recently used over a byte budget, layouts over a
// count; evicted textures still in use stay alive through their shared_ptr. World::Reset empties both caches.
// Main thread only.
#include "Engine/Math/Color.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/TextLayout.h"
#include "Engine/Render/Texture2D.h"

#include <memory>
#include <string_view>

namespace Engine::Render
{

struct RenderedText
{
    std::shared_ptr<const TextLayout> layout;
    std::shared_ptr<Texture2D> texture; // null when the text has no pixels (empty, or only spaces/newlines)
};

class TextRenderer
{
public:
    static constexpr size_t kDefaultTextureBudget = 64u << 20;
    static constexpr size_t kLayoutCapacity = 1024;

    static std::shared_ptr<const TextLayout> Layout(std::string_view text, const TextSettings& settings);
    static RenderedText Render(std::string_view text, const TextSettings& settings, Color color);
    // Uncached rasterisation of a layout; unstyled runs take `color`'s RGB at full alpha.
    static Image Rasterize(const TextLayout& layout, Color color);

    static void SetTextureBudget(size_t bytes);
    static size_t textureBytes();
    static size_t textureEntries();
    static size_t layoutEntries();
    static void ClearCache();
};

} // namespace Engine::Render
