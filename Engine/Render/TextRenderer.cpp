/*
 * Turns styled text into textures, doing the expensive work only on a cache miss. Render looks up
 * its key in the texture cache; on a miss it gets the layout from Layout, which has a cache of its
 * own, then rasterises the runs and stores the result. Rasterize bypasses both caches: SDL_ttf
 * draws each run to a surface and Composite blends it into one image. Both caches and the texture
 * budget live in one process-wide object without locking, which World's reset empties.
 */
#include "Engine/Render/TextRenderer.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/World.h"
#include "Engine/Math/Mathf.h"

#include <SDL_ttf.h>
#include <algorithm>
#include <fmt/format.h>
#include <list>
#include <unordered_map>

namespace Engine::Render
{

namespace
{

// The list holds the entries from newest to oldest use, and the map finds an entry's list node by
// key. List iterators stay valid while other nodes move or go, so the map can store them.
template <class V>
class LruCache
{
public:
    V* Find(const std::string& key)
    {
        auto it = m_Index.find(key);
        if (it == m_Index.end())
            return nullptr;
        // Splicing relinks the node at the front without copying the value, and the stored
        // iterator stays valid.
        m_Order.splice(m_Order.begin(), m_Order, it->second);
        return &it->second->value;
    }

    // The newest entry is kept even when it alone exceeds the budget.
    V& Insert(const std::string& key, V value, size_t cost, size_t budget)
    {
        // The key must not be in the cache yet: a second entry would take over the map slot while
        // the old node stayed in the list and in the cost. Callers insert only after Find has
        // missed.
        m_Order.push_front({key, std::move(value), cost});
        m_Index[key] = m_Order.begin();
        m_Cost += cost;
        // Evicts from the old end: with a budget of 100 and entries costing 60 (oldest) and 30,
        // inserting 50 makes 140, so the 60 goes and 80 remains.
        while (m_Cost > budget && m_Order.size() > 1)
        {
            m_Cost -= m_Order.back().cost;
            // The key is read from the node itself, so the map entry has to go before the node
            // does.
            m_Index.erase(m_Order.back().key);
            m_Order.pop_back();
        }
        return m_Order.front().value;
    }

    void Clear()
    {
        m_Index.clear();
        m_Order.clear();
        m_Cost = 0;
    }
    size_t size() const { return m_Order.size(); }
    size_t cost() const { return m_Cost; }

private:
    struct Entry
    {
        std::string key;
        V value;
        size_t cost;
    };
    std::list<Entry> m_Order;
    std::unordered_map<std::string, typename std::list<Entry>::iterator> m_Index;
    size_t m_Cost = 0;
};

struct Caches
{
    LruCache<std::shared_ptr<const TextLayout>> layouts;
    LruCache<RenderedText> textures;
    size_t textureBudget = TextRenderer::kDefaultTextureBudget;
};

Caches& TheCaches()
{
    // Built on first use, which also registers the reset handler exactly once. The object is never
    // deleted, so no cached texture or layout is destroyed during static destruction at exit.
    static Caches* caches = []
    {
        World::RegisterReset("Engine.Render.TextRenderer",
                             []
                             {
                                 TextRenderer::ClearCache();
                                 TextRenderer::SetTextureBudget(TextRenderer::kDefaultTextureBudget);
                             });
        return new Caches();
    }();
    return *caches;
}

// Appends the raw bytes of the value, so T must be a plain type without padding or pointers to its
// content.
template <class T>
void Put(std::string& key, const T& value)
{
    key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Fixed-size fields come first and the text last, so the text's bytes cannot be mistaken for a
// setting. A new setting that affects layout must be added here, or texts differing only in it
// would share an entry.
std::string LayoutKey(std::string_view text, const TextSettings& settings)
{
    // A null font takes the default font's id, so both ways of asking for it share one entry.
    const auto& font = settings.font ? settings.font : Font::GetDefault();
    std::string key;
    key.reserve(text.size() + 40);
    Put(key, font->GetInstanceID());
    Put(key, settings.fontSize);
    Put(key, settings.bold);
    Put(key, settings.richText);
    Put(key, settings.alignment);
    Put(key, settings.lineSpacing);
    Put(key, settings.wrapWidth);
    Put(key, settings.scale);
    key.append(text);
    return key;
}

uint8_t ToByte(float v)
{
    return static_cast<uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(v) * 255.0f));
}

// Straight-alpha "over" of an RGBA32 surface onto the image at (x, y), clipped to the image.
void Composite(Image& dst, const SDL_Surface* src, int x, int y)
{
    for (int sy = 0; sy < src->h; ++sy)
    {
        int dy = y + sy;
        if (dy < 0 || dy >= dst.height())
            continue;
        // Rows are stepped by pitch, as SDL may pad them beyond w * 4 bytes.
        const uint8_t* row = static_cast<const uint8_t*>(src->pixels) + sy * src->pitch;
        for (int sx = 0; sx < src->w; ++sx)
        {
            int dx = x + sx;
            const uint8_t* s = row + sx * 4;
            if (dx < 0 || dx >= dst.width() || s[3] == 0)
                continue;
            uint8_t* d = dst.data() + (static_cast<size_t>(dy) * dst.width() + dx) * 4;
            float sa = s[3] / 255.0f, da = d[3] / 255.0f;
            // Cannot be zero, since source pixels with zero alpha were skipped, so the division
            // below is defined. Two layers of alpha 128 give 0.502 + 0.502 * 0.498 = 0.752, stored
            // as 192.
            float outA = sa + da * (1.0f - sa);
            for (int c = 0; c < 3; ++c)
                d[c] = static_cast<uint8_t>(Mathf::RoundToInt((s[c] * sa + d[c] * da * (1.0f - sa)) / outA));
            d[3] = static_cast<uint8_t>(Mathf::RoundToInt(outA * 255.0f));
        }
    }
}

} // namespace

Image TextRenderer::Rasterize(const TextLayout& layout, Color color)
{
    int width = std::min(layout.pixelWidth(), Image::kMaxDimension);
    int height = std::min(layout.pixelHeight(), Image::kMaxDimension);
    if (width < layout.pixelWidth() || height < layout.pixelHeight())
        Debug::LogWarning(fmt::format("Text: {}x{} pixels is cut to {}x{}", layout.pixelWidth(), layout.pixelHeight(),
                                      width, height));
    Image image(width, height);
    image.Fill({ToByte(color.r), ToByte(color.g), ToByte(color.b), 0});
    for (const TextLine& line : layout.lines())
        for (const TextRun& run : line.runs)
        {
            TTF_Font* handle = layout.font()->Handle(run.face, run.pixelSize, run.bold);
            if (!handle)
                continue;
            // The script is state of the font handle, so it is set before each run is drawn;
            // otherwise a run could be shaped with the script of an earlier one.
            TTF_SetFontScriptName(handle, Unicode::ScriptTag(run.script));
            Color c = run.color.value_or(Color(color.r, color.g, color.b, 1.0f));
            SdlSurfacePtr glyphs(
                TTF_RenderUTF8_Blended(handle, run.text.c_str(), {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}));
            SdlSurfacePtr rgba(glyphs ? SDL_ConvertSurfaceFormat(glyphs.get(), SDL_PIXELFORMAT_RGBA32, 0) : nullptr);
            // Lines up the baselines of runs in different faces: with a line ascent of 20 and a
            // face ascent of 14, the surface starts 6 pixels below the line's top.
            if (rgba)
                Composite(image, rgba.get(), line.x + run.x, line.top + line.ascent - TTF_FontAscent(handle));
        }
    return image;
}

std::shared_ptr<const TextLayout> TextRenderer::Layout(std::string_view text, const TextSettings& settings)
{
    Caches& caches = TheCaches();
    std::string key = LayoutKey(text, settings);
    if (auto* found = caches.layouts.Find(key))
        return *found;
    auto layout = std::make_shared<const TextLayout>(TextLayout::Build(text, settings));
    return caches.layouts.Insert(key, std::move(layout), 1, kLayoutCapacity);
}

RenderedText TextRenderer::Render(std::string_view text, const TextSettings& settings, Color color)
{
    Caches& caches = TheCaches();
    std::string key = LayoutKey(text, settings);
    // The colour goes in as the bytes that get drawn, so colours that round to the same bytes
    // share a texture. Three fixed bytes after the text stay unambiguous, because keys of equal
    // length hold texts of equal length.
    Put(key, ToByte(color.r));
    Put(key, ToByte(color.g));
    Put(key, ToByte(color.b));
    if (auto* found = caches.textures.Find(key))
        return *found;
    RenderedText out{Layout(text, settings), nullptr};
    bool visible = std::any_of(out.layout->lines().begin(), out.layout->lines().end(),
                               [](const TextLine& line) { return !line.runs.empty(); });
    // Entries without a texture are cached too, and this flat charge makes them count toward the
    // budget. A 100x20 texture costs 64 + 8000 = 8064.
    size_t cost = 64;
    if (visible)
    {
        out.texture = std::make_shared<Texture2D>(Rasterize(*out.layout, color), "Text");
        cost += static_cast<size_t>(out.texture->width()) * out.texture->height() * 4;
    }
    return caches.textures.Insert(key, std::move(out), cost, caches.textureBudget);
}

// Takes effect at the next texture insertion; lowering the budget evicts nothing by itself.
void TextRenderer::SetTextureBudget(size_t bytes)
{
    TheCaches().textureBudget = bytes;
}

size_t TextRenderer::textureBytes()
{
    return TheCaches().textures.cost();
}

size_t TextRenderer::textureEntries()
{
    return TheCaches().textures.size();
}

size_t TextRenderer::layoutEntries()
{
    return TheCaches().layouts.size();
}

void TextRenderer::ClearCache()
{
    TheCaches().layouts.Clear();
    TheCaches().textures.Clear();
}

} // namespace Engine::Render
