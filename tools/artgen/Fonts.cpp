/*
 * Opens two bold faces by fixed path, wraps them for cairo and turns strings into centred outlines
 * on a caller's path. The constructor opens both faces before wrapping either, and ok() is true
 * only when the whole sequence succeeded, so callers must check it before drawing. After wrapping,
 * cairo's reference counting decides when each FreeType face is released.
 */
#include "Fonts.h"

#include <cstdio>
#include <string_view>

namespace ArtGen
{

namespace
{

constexpr const char* kCjkPath = "/usr/share/fonts/opentype/noto/NotoSerifCJK-Bold.ttc";
constexpr const char* kCjkFamily = "Noto Serif CJK TC";
constexpr const char* kLatinPath = "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf";

} // namespace

Fonts::Fonts()
{
    if (FT_Init_FreeType(&m_Library) != 0)
    {
        std::fprintf(stderr, "artgen: cannot start FreeType\n");
        return;
    }
    if (!Open(kCjkPath, kCjkFamily, m_CjkFt) || !Open(kLatinPath, nullptr, m_LatinFt))
        return;
    m_Cjk = Wrap(m_CjkFt);
    m_Latin = Wrap(m_LatinFt);
    m_Ok = true;
}

Fonts::~Fonts()
{
    // cairo caches fonts past the last destroy; each FreeType face is released by cairo when its wrapper dies
    // (Wrap), and the library is kept for the rest of the process, as those late releases still need it.
    if (m_Cjk)
        cairo_font_face_destroy(m_Cjk);
    if (m_Latin)
        cairo_font_face_destroy(m_Latin);
}

cairo_font_face_t* Fonts::Wrap(FT_Face face)
{
    // cairo identifies user data by the key's address, so the key must be static; the attached
    // callback closes the FreeType face when cairo finally drops the wrapper.
    static cairo_user_data_key_t key;
    cairo_font_face_t* wrapped = cairo_ft_font_face_create_for_ft_face(face, 0);
    cairo_font_face_set_user_data(wrapped, &key, face, [](void* data) { FT_Done_Face(static_cast<FT_Face>(data)); });
    return wrapped;
}

// A font collection holds several faces; `family` picks one of them (nullptr: the first).
bool Fonts::Open(const char* path, const char* family, FT_Face& out)
{
    FT_Face probe = nullptr;
    if (FT_New_Face(m_Library, path, 0, &probe) != 0)
    {
        std::fprintf(stderr, "artgen: cannot open font %s\n", path);
        return false;
    }
    // Face 0 is opened first to learn how many faces the file has, and the loop reuses it for its
    // first pass.
    const FT_Long count = probe->num_faces;
    for (FT_Long i = 0; family && i < count; ++i)
    {
        if (i > 0 && FT_New_Face(m_Library, path, i, &probe) != 0)
            break;
        // The name may be null, and must match in full.
        if (probe->family_name && std::string_view(probe->family_name) == family)
        {
            out = probe;
            return true;
        }
        FT_Done_Face(probe);
        // Cleared so that the cleanup after the loop does not release the same face twice.
        probe = nullptr;
    }
    if (!family)
    {
        out = probe;
        return true;
    }
    if (probe)
        FT_Done_Face(probe);
    std::fprintf(stderr, "artgen: no face %s in %s\n", family, path);
    return false;
}

cairo_font_face_t* Fonts::Face(FontKind kind) const
{
    return kind == FontKind::CjkSerif ? m_Cjk : m_Latin;
}

void Fonts::TextPath(cairo_t* cr, FontKind kind, const std::string& utf8, double cx, double cy, double size,
                     double stretchY, double maxInkHeight) const
{
    cairo_save(cr);
    cairo_set_font_face(cr, Face(kind));
    cairo_matrix_t matrix;
    cairo_matrix_init_scale(&matrix, size, size * stretchY);
    cairo_set_font_matrix(cr, &matrix);
    cairo_text_extents_t ink;
    cairo_text_extents(cr, utf8.c_str(), &ink);
    // Both axes shrink alike, which keeps the stretch: ink 160 high with a limit of 130 scales by
    // 0.8125. The extents are then measured again, since the centring below depends on them.
    if (maxInkHeight > 0 && ink.height > maxInkHeight)
    {
        const double shrink = maxInkHeight / ink.height;
        cairo_matrix_init_scale(&matrix, size * shrink, size * stretchY * shrink);
        cairo_set_font_matrix(cr, &matrix);
        cairo_text_extents(cr, utf8.c_str(), &ink);
    }
    // Centres the ink, not the advance box: with cx 100, bearing 2 and width 40 the origin is 78
    // and the ink spans 80 to 120.
    cairo_move_to(cr, cx - ink.x_bearing - ink.width / 2, cy - ink.y_bearing - ink.height / 2);
    cairo_text_path(cr, utf8.c_str());
    // The path is not part of cairo's saved state, so the outline survives while the caller's font
    // settings return.
    cairo_restore(cr);
}

} // namespace ArtGen
