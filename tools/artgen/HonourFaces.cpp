/*
 * Draws the wind and dragon faces, each on a new Canvas of the tile picture's size. Both public
 * paths choose a character and its inks and hand them to Sign, which alone knows how the variants
 * look. The white dragon is the exception: it is built from frames and returns before reaching
 * Sign.
 */
#include "HonourFaces.h"

#include "Palette.h"
#include "TileArt.h"

namespace ArtGen
{

namespace
{

using namespace Palette;

constexpr double kCentreX = TileArt::kPictureWidth / 2.0;
// Signs sit 4 pixels below the true middle of the picture.
constexpr double kCentreY = TileArt::kPictureHeight / 2.0 + 4;

struct WindSign
{
    const char* glyph;
    const char* letter;
};

WindSign SignOf(Wind wind)
{
    switch (wind)
    {
    case Wind::East:
        return {"東", "E"};
    case Wind::South:
        return {"南", "S"};
    case Wind::West:
        return {"西", "W"};
    case Wind::North:
        return {"北", "N"};
    }
    // Reached only by a value outside the enumerators; empty strings then add no glyphs.
    return {"", ""};
}

} // namespace

void HonourFaces::Sign(cairo_t* cr, const char* utf8, const Rgb& ink, const Rgb& inkB, Variant variant) const
{
    switch (variant)
    {
    case Variant::Plain:
        // The stretch applies to height only: 172 pixels per em across and about 193 down.
        m_Fonts.TextPath(cr, FontKind::CjkSerif, utf8, kCentreX, kCentreY, 172, 1.12);
        SetColor(cr, ink);
        cairo_fill(cr);
        break;
    case Variant::B:
        m_Fonts.TextPath(cr, FontKind::CjkSerif, utf8, kCentreX, kCentreY, 164, 1.12);
        SetColor(cr, inkB);
        // The fill comes before the stroke here, so the dark edge keeps its full 4 pixels, half of
        // it over the glyph.
        cairo_fill_preserve(cr);
        SetColor(cr, ink.Mix(Rgb{0, 0, 0}, 0.55));
        cairo_set_line_width(cr, 4);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
        break;
    case Variant::C:
        // A medallion 184 across in darkened ink; the sign is smaller to fit inside and takes the
        // ivory colour instead of the ink.
        Circle(cr, kCentreX, kCentreY, 92);
        SetColor(cr, ink.Mix(Rgb{0, 0, 0}, 0.15));
        cairo_fill_preserve(cr);
        SetColor(cr, kGold);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        m_Fonts.TextPath(cr, FontKind::CjkSerif, utf8, kCentreX, kCentreY, 120, 1.05);
        SetColor(cr, kIvoryLight);
        cairo_fill(cr);
        break;
    }
}

Canvas HonourFaces::WindFace(Wind wind, Variant variant) const
{
    Canvas face(TileArt::kPictureWidth, TileArt::kPictureHeight);
    const WindSign sign = SignOf(wind);
    Sign(face.cr(), sign.glyph, kInk, Rgb::Hex(0x14603c), variant);
    // The compass letter in the corner, for players who do not read the sign.
    m_Fonts.TextPath(face.cr(), FontKind::LatinBold, sign.letter, 16, 16, 30);
    SetColor(face.cr(), kAccentRed);
    cairo_fill(face.cr());
    return face;
}

Canvas HonourFaces::DragonFace(Dragon dragon, Variant variant) const
{
    Canvas face(TileArt::kPictureWidth, TileArt::kPictureHeight);
    cairo_t* cr = face.cr();
    // The variant has no effect on this dragon, which looks the same in all of them.
    if (dragon == Dragon::White)
    {
        // An empty double frame in blue: the white dragon.
        RoundedRect(cr, 24, 26, 152, 198, 14);
        SetColor(cr, kFrameBlue);
        cairo_set_line_width(cr, 12);
        cairo_stroke(cr);
        // The second frame lies 20 pixels further in on every side and keeps the blue already set.
        RoundedRect(cr, 44, 46, 112, 158, 6);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        return face;
    }
    if (dragon == Dragon::Red)
        Sign(cr, "中", kAccentRed, Rgb::Hex(0xe8572a), variant);
    else
        Sign(cr, "發", kDragonGreen, Rgb::Hex(0x0e8a7e), variant);
    return face;
}

} // namespace ArtGen
