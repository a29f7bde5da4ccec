#pragma once
// Font asset: an ordered fallback chain of font files. Text layout picks, per cluster, the first face that has every
// glyph of it, so one Font covers Latin, Cyrillic and Vietnamese (NotoSans), Thai (NotoSansThai) and symbols such
// as the mahjong tiles (NotoSansSymbols2). Each face may name a bold file; without one bold is synthesised.
// SDL_ttf handles are opened lazily per (face, pixel size, bold) and kept while the font lives; sizes are pixel em
// sizes (fonts are opened at 72 dpi). A missing file is logged once and its face provides nothing.
// Main thread only (SDL_ttf is not thread-safe).
#include "Engine/Core/Object.h"
#include "Engine/Render/SdlDeleter.h"

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace Engine
{

class Font : public Object
{
public:
    static constexpr int kMaxPixelSize = 1000;
    static constexpr const char* kSystemFontDirectory = "/usr/share/fonts/truetype/noto";
    // The CJK faces (fonts-noto-cjk) come last: only text no other face covers reaches them.
    static constexpr const char* kCjkFontDirectory = "/usr/share/fonts/opentype/noto";

    struct Face
    {
        std::string regular;
        std::string bold;
    };

    Font(std::string name, std::vector<Face> faces);
    ~Font() override;

    // "NotoSans": NotoSans, NotoSansThai, NotoSansSymbols2 from the system font directory. Shared; dropped by
    // World::Reset.
    static std::shared_ptr<Font> GetDefault();

    int faceCount() const { return static_cast<int>(m_Faces.size()); }
    const std::vector<Face>& faces() const { return m_Faces; }
    bool Provides(int face, char32_t cp) const;
    // First face with a glyph for `cp`, or -1.
    int FaceFor(char32_t cp) const;
    // nullptr when the face's file cannot be opened. `pixelSize` is clamped to 1..kMaxPixelSize.
    TTF_Font* Handle(int face, int pixelSize, bool bold) const;

private:
    TtfFontPtr Open(int face, int pixelSize, bool bold) const;

    std::vector<Face> m_Faces;
    mutable std::map<std::tuple<int, int, bool>, TtfFontPtr> m_Handles;
    mutable std::vector<bool> m_Reported;
};

} // namespace Engine
