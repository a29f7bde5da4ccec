/*
 * Builds the picture of one numbered tile on a fresh canvas and returns it. Dots and bamboo look
 * up positions for the number in a layout table and stamp one shared shape at each; their ones
 * bypass the tables. Characters instead lays text paths from the shared fonts and fills them.
 * Numbers must be 1 to 9. Of the three, just Bamboo reports a failure, through a flag it can clear
 * but never sets back to true.
 */
#include "SuitFaces.h"

#include "Palette.h"
#include "TileArt.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace ArtGen
{

namespace
{

using namespace Palette;

struct Spot
{
    double x;
    double y;
    const Rgb* color;
};

// The layouts below are fixed coordinates for this picture size, with (100, 125) as the middle;
// another size would need new tables.
Canvas NewFace()
{
    return Canvas(TileArt::kPictureWidth, TileArt::kPictureHeight);
}

// One dot: a coloured disc with a white ring, a coloured core and a white eye, so it reads as a ring even small.
void Ring(cairo_t* cr, double cx, double cy, double r, const Rgb& color)
{
    const Rgb dark = color.Mix(Rgb{0, 0, 0}, 0.35);
    const Rgb white = kIvoryLight;
    const struct
    {
        double radius;
        const Rgb* color;
    } bands[] = {{1.0, &dark}, {0.92, &color}, {0.72, &white}, {0.58, &color}, {0.3, &white}, {0.18, &dark}};
    // Painted from widest to narrowest, so each disc leaves only a rim of the one before. At
    // radius 44 the white ring shows from about 31.7 down to 25.5.
    for (const auto& band : bands)
    {
        Circle(cr, cx, cy, r * band.radius);
        SetColor(cr, *band.color);
        cairo_fill(cr);
    }
    // Eight petals on the core, as on printed tiles.
    for (int i = 0; i < 8; ++i)
    {
        const double a = i * std::numbers::pi / 4;
        Circle(cr, cx + std::cos(a) * r * 0.44, cy + std::sin(a) * r * 0.44, r * 0.065);
        SetColor(cr, white);
        cairo_fill(cr);
    }
}

// An unlisted number gives an empty layout, which the caller turns into a blank face. The one is
// handled before this lookup.
std::vector<Spot> DotLayout(int number)
{
    const Rgb* b = &kDotBlue;
    const Rgb* g = &kDotGreen;
    const Rgb* r = &kDotRed;
    switch (number)
    {
    case 2:
        return {{100, 68, g}, {100, 182, b}};
    case 3:
        return {{44, 52, b}, {100, 125, r}, {156, 198, g}};
    case 4:
        return {{56, 72, b}, {144, 72, g}, {56, 178, g}, {144, 178, b}};
    case 5:
        return {{50, 56, b}, {150, 56, g}, {100, 125, r}, {50, 194, g}, {150, 194, b}};
    case 6:
        return {{62, 44, g}, {138, 44, g}, {62, 132, r}, {138, 132, r}, {62, 204, r}, {138, 204, r}};
    case 7:
        return {{40, 36, g}, {100, 62, g}, {160, 88, g}, {70, 154, r}, {130, 154, r}, {70, 214, r}, {130, 214, r}};
    case 8:
        return {{64, 34, b},  {136, 34, b},  {64, 94, b},  {136, 94, b},
                {64, 156, b}, {136, 156, b}, {64, 216, b}, {136, 216, b}};
    case 9:
        return {{40, 48, b},   {100, 48, b}, {160, 48, b},  {40, 125, r}, {100, 125, r},
                {160, 125, r}, {40, 202, g}, {100, 202, g}, {160, 202, g}};
    default:
        return {};
    }
}

double DotRadius(int number)
{
    // Indexed by the number; the two zeros fill slots that no layout asks for. The sizes keep
    // neighbours apart: eight has rows 60 apart and dots 54 across.
    static constexpr std::array<double, 10> kRadius{0, 0, 44, 38, 38, 34, 30, 27, 27, 28};
    return kRadius[static_cast<size_t>(number)];
}

struct Stalk
{
    double x;
    double y;
    double angle; // degrees, clockwise
    bool red;
};

// One bamboo stalk centred on (x, y): a rounded cane with three nodes.
void DrawStalk(cairo_t* cr, const Stalk& stalk, double length, double width, Variant variant)
{
    Rgb body = stalk.red ? kAccentRed : kBambooGreen;
    Rgb dark = stalk.red ? Rgb::Hex(0x7d1116) : kBambooDark;
    Rgb light = stalk.red ? Rgb::Hex(0xf07a7e) : kBambooLight;
    // Variant C swaps the green canes for teal; red accent stalks keep their body colours.
    if (variant == Variant::C && !stalk.red)
    {
        body = Rgb::Hex(0x147a78);
        dark = Rgb::Hex(0x0b4747);
        light = Rgb::Hex(0x7fd9d0);
    }
    cairo_save(cr);
    cairo_translate(cr, stalk.x, stalk.y);
    cairo_rotate(cr, stalk.angle * std::numbers::pi / 180);
    const double half = length / 2;
    RoundedRect(cr, -width / 2, -half, width, length, width / 2.2);
    // The gradient is set while the cane's transform is active, so its shading runs across the
    // cane and turns with it.
    cairo_pattern_t* cane = cairo_pattern_create_linear(-width / 2, 0, width / 2, 0);
    cairo_pattern_add_color_stop_rgb(cane, 0, dark.r, dark.g, dark.b);
    cairo_pattern_add_color_stop_rgb(cane, 0.4, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(cane, 0.6, body.r, body.g, body.b);
    cairo_pattern_add_color_stop_rgb(cane, 1, dark.r, dark.g, dark.b);
    cairo_set_source(cr, cane);
    cairo_fill(cr);
    cairo_pattern_destroy(cane);
    // Nodes: slightly wider bands at the ends and the middle; red ones on green canes are the suit's accent.
    const Rgb node = variant == Variant::C ? kGold : (stalk.red ? dark : kAccentRed);
    // For a cane 96 long and 24 wide the end nodes sit 39.6 from the middle. The exact comparison
    // with 0.0 works because the middle value is that same literal.
    for (double at : {-half + width * 0.35, 0.0, half - width * 0.35})
    {
        RoundedRect(cr, -width / 2 - 2, at - 3, width + 4, 6, 3);
        SetColor(cr, at == 0.0 ? dark : node);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

std::vector<Stalk> BambooLayout(int number, double& length)
{
    // Set before the switch, so the length is filled even for an empty layout. Two rows at 66 and
    // 184 fit canes of 96 with 22 between them; three rows need 70.
    length = 96;
    switch (number)
    {
    case 2:
        return {{100, 66, 0, false}, {100, 184, 0, false}};
    case 3:
        return {{100, 66, 0, false}, {62, 184, 0, false}, {138, 184, 0, false}};
    case 4:
        return {{62, 66, 0, false}, {138, 66, 0, false}, {62, 184, 0, false}, {138, 184, 0, false}};
    case 5:
        return {
            {46, 66, 0, false}, {154, 66, 0, false}, {100, 125, 0, true}, {46, 184, 0, false}, {154, 184, 0, false}};
    case 6:
        return {{40, 66, 0, false},  {100, 66, 0, false},  {160, 66, 0, false},
                {40, 184, 0, false}, {100, 184, 0, false}, {160, 184, 0, false}};
    case 7:
        length = 70;
        return {{100, 44, 0, true},  {40, 126, 0, false},  {100, 126, 0, false}, {160, 126, 0, false},
                {40, 206, 0, false}, {100, 206, 0, false}, {160, 206, 0, false}};
    case 8:
        // Positive angles lean a cane's top to the right, so the inner pair makes a peak in the
        // upper row and a valley in the lower.
        return {{28, 66, 0, false},  {78, 66, 18, false},   {122, 66, -18, false}, {172, 66, 0, false},
                {28, 184, 0, false}, {78, 184, -18, false}, {122, 184, 18, false}, {172, 184, 0, false}};
    case 9:
        length = 70;
        return {{40, 44, 0, false},  {100, 44, 0, true},  {160, 44, 0, false},
                {40, 126, 0, false}, {100, 126, 0, true}, {160, 126, 0, false},
                {40, 206, 0, false}, {100, 206, 0, true}, {160, 206, 0, false}};
    default:
        return {};
    }
}

const char* const kNumerals[] = {"", "一", "二", "三", "四", "五", "六", "七", "八", "九"};

} // namespace

Canvas SuitFaces::Dots(int number) const
{
    Canvas face = NewFace();
    cairo_t* cr = face.cr();
    if (number == 1)
    {
        // The one of dots: a large medallion of all three colours.
        Ring(cr, 100, 125, 84, kDotGreen);
        // Each smaller ring covers the middle of the one before, so the order must stay large to
        // small: the green ring's petals, about 37 from the centre, vanish under this disc of 50.
        Ring(cr, 100, 125, 50, kDotRed);
        Ring(cr, 100, 125, 22, kDotBlue);
        return face;
    }
    for (const Spot& spot : DotLayout(number))
        Ring(cr, spot.x, spot.y, DotRadius(number), *spot.color);
    return face;
}

Canvas SuitFaces::Bamboo(int number, Variant variant, bool& ok) const
{
    Canvas face = NewFace();
    if (number == 1)
    {
        // Render stands first so it runs even when ok is already false, and an earlier failure is
        // kept. Other numbers leave ok alone, so the caller must initialise it.
        ok = m_Svg.Render(face.cr(), "bird", 0, 0, face.width(), face.height()) && ok;
        return face;
    }
    double length = 0;
    const std::vector<Stalk> stalks = BambooLayout(number, length);
    // Variant B thickens the canes from 24 to 32. Eight puts four side by side, so they shrink to
    // 20.4, or to 27.2 in variant B.
    const double width = (variant == Variant::B ? 32 : 24) * (number == 8 ? 0.85 : 1.0);
    for (const Stalk& stalk : stalks)
        DrawStalk(face.cr(), stalk, length, width, variant);
    return face;
}

Canvas SuitFaces::Characters(int number) const
{
    Canvas face = NewFace();
    cairo_t* cr = face.cr();
    // The one is a single flat stroke and gets size 160 against 114 for the rest. Each fill uses
    // up its path, so the next text starts fresh with its own colour.
    m_Fonts.TextPath(cr, FontKind::CjkSerif, kNumerals[number], 100, 58, number == 1 ? 160 : 114, 1.0, 84);
    SetColor(cr, kNumeralBlue);
    cairo_fill(cr);
    m_Fonts.TextPath(cr, FontKind::CjkSerif, "萬", 100, 174, 134);
    SetColor(cr, kAccentRed);
    cairo_fill(cr);
    // The Arabic number in the corner, for players who do not read the numerals.
    m_Fonts.TextPath(cr, FontKind::LatinBold, std::to_string(number), 14, 16, 30);
    SetColor(cr, kAccentRed);
    cairo_fill(cr);
    return face;
}

} // namespace ArtGen
