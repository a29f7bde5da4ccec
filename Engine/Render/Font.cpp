/*
 * Opens and caches SDL_ttf handles for a font made of an ordered list of face files. A character
 * lookup goes from FaceFor through Provides to Handle, which opens a file on the first request for
 * a face, size and weight. The default font sits in a shared slot that a world reset empties, so
 * the next GetDefault builds it again.
 */
#include "Engine/Render/Font.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/World.h"
#include "Engine/Math/Mathf.h"

#include <SDL_ttf.h>
#include <fmt/format.h>

namespace Engine
{

namespace
{

// Glyph coverage does not depend on size; queries use handles of this size.
constexpr int kProbeSize = 16;

bool EnsureTtf()
{
    // The initialiser runs once, so a failed TTF_Init is logged once and not retried.
    static bool ready = []
    {
        if (TTF_Init() == 0)
            return true;
        Debug::LogError(fmt::format("Font: TTF_Init failed: {}", TTF_GetError()));
        return false;
    }();
    return ready;
}

std::shared_ptr<Font>& DefaultSlot()
{
    static std::shared_ptr<Font> font;
    return font;
}

} // namespace

Font::Font(std::string name, std::vector<Face> faces)
    : Object(std::move(name)), m_Faces(std::move(faces)), m_Reported(m_Faces.size(), false)
{
}

Font::~Font() = default;

std::shared_ptr<Font> Font::GetDefault()
{
    auto& slot = DefaultSlot();
    if (!slot)
    {
        World::RegisterReset("Engine.Render.Font", [] { DefaultSlot().reset(); });
        std::string dir = std::string(kSystemFontDirectory) + "/";
        std::string cjk = std::string(kCjkFontDirectory) + "/";
        // Order is priority, as FaceFor takes the first face that has the glyph. An empty second
        // path means there is no bold file.
        slot = std::make_shared<Font>(
            "NotoSans", std::vector<Face>{{dir + "NotoSans-Regular.ttf", dir + "NotoSans-Bold.ttf"},
                                          {dir + "NotoSansThai-Regular.ttf", dir + "NotoSansThai-Bold.ttf"},
                                          {dir + "NotoSansSymbols2-Regular.ttf", ""},
                                          {cjk + "NotoSansCJK-Regular.ttc", cjk + "NotoSansCJK-Bold.ttc"}});
    }
    return slot;
}

bool Font::Provides(int face, char32_t cp) const
{
    TTF_Font* handle = Handle(face, kProbeSize, false);
    return handle && TTF_GlyphIsProvided32(handle, cp) != 0;
}

int Font::FaceFor(char32_t cp) const
{
    for (int face = 0; face < faceCount(); ++face)
        if (Provides(face, cp))
            return face;
    return -1;
}

TTF_Font* Font::Handle(int face, int pixelSize, bool bold) const
{
    if (face < 0 || face >= faceCount())
        return nullptr;
    // Clamped before the key is built, so sizes 0 and -5 share the handle of size 1.
    pixelSize = Mathf::Clamp(pixelSize, 1, kMaxPixelSize);
    auto key = std::make_tuple(face, pixelSize, bold);
    auto it = m_Handles.find(key);
    // A failed open is cached as null, so the same key does not try the file again.
    if (it == m_Handles.end())
        it = m_Handles.emplace(key, Open(face, pixelSize, bold)).first;
    return it->second.get();
}

TtfFontPtr Font::Open(int face, int pixelSize, bool bold) const
{
    if (!EnsureTtf())
        return nullptr;
    const Face& files = m_Faces[face];
    bool boldFile = bold && !files.bold.empty();
    TtfFontPtr handle(boldFile ? TTF_OpenFont(files.bold.c_str(), pixelSize) : nullptr);
    // Also reached when the bold file fails to open; the regular one then replaces it.
    if (!handle)
    {
        boldFile = false;
        handle.reset(TTF_OpenFont(files.regular.c_str(), pixelSize));
    }
    if (!handle)
    {
        // One report per face, although each new size or weight tries to open it again.
        if (!m_Reported[face])
            Debug::LogError(fmt::format("Font {}: cannot open {}: {}", name(), files.regular, TTF_GetError()));
        m_Reported[face] = true;
        return nullptr;
    }
    // Bold is synthesised only on the regular file, since a real bold file would be thickened
    // twice.
    if (bold && !boldFile)
        TTF_SetFontStyle(handle.get(), TTF_STYLE_BOLD);
    TTF_SetFontDirection(handle.get(), TTF_DIRECTION_LTR);
    return handle;
}

} // namespace Engine
