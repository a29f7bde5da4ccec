// The installed fonts the faces use, opened by file so the output never depends on font substitution.
// A missing font fails the tool (scripts/install-deps installs them).
#pragma once

#include "Canvas.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <string>

namespace ArtGen
{

enum class FontKind
{
    CjkSerif,  // traditional-character numerals, winds and dragons
    LatinBold, // corner letters and numbers
};

class Fonts
{
public:
    Fonts();
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    bool ok() const { return m_Ok; }
    cairo_font_face_t* Face(FontKind kind) const;

    // Adds the outline of `utf8` to the current path with its ink box centred on (cx, cy), `size` pixels per em;
    // `stretchY` makes the glyphs taller than wide, as tile characters are cut; a positive `maxInkHeight` shrinks
    // tall glyphs to fit that height.
    void TextPath(cairo_t* cr, FontKind kind, const std::string& utf8, double cx, double cy, double size,
                  double stretchY = 1.0, double maxInkHeight = 0) const;

private:
    bool Open(const char* path, const char* family, FT_Face& out);
    static cairo_font_face_t* Wrap(FT_Face face);

    FT_Library m_Library = nullptr;
    FT_Face m_CjkFt = nullptr;
    FT_Face m_LatinFt = nullptr;
    cairo_font_face_t* m_Cjk = nullptr;
    cairo_font_face_t* m_Latin = nullptr;
    bool m_Ok = false;
};

} // namespace ArtGen
