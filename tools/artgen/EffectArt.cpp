/*
 * Paints the effect sprites with cairo and appends each to the caller's list under the name it is
 * stored by. Draw is the entry point: the glow, the spark, the badges and the bar come from free
 * functions that return a finished Canvas, while the combo word, the digits and the encouragement
 * words go through Lettering, which needs the shared Fonts. Lettering keeps its text as a path
 * from measuring through outlining to filling, so the order of its cairo calls matters. The Fonts
 * object is held by reference and must outlive the EffectArt.
 */
#include "EffectArt.h"

#include "Palette.h"
#include "Shapes.h"

#include <cmath>
#include <string>

namespace ArtGen
{

namespace
{

constexpr double kPi = 3.14159265358979323846;
constexpr Rgb kOutline = Rgb::Hex(0x3a1d05);

// A warm bloom with eight soft rays: the flash where a pair meets.
Canvas BurstGlow()
{
    constexpr int kSize = 256;
    Canvas canvas(kSize, kSize);
    cairo_t* cr = canvas.cr();
    const double c = kSize / 2.0;
    // The gradient fades to zero alpha at radius 128, the canvas edge, so the glow ends without a
    // visible border.
    cairo_pattern_t* bloom = cairo_pattern_create_radial(c, c, 0, c, c, c);
    cairo_pattern_add_color_stop_rgba(bloom, 0.0, 1.0, 0.98, 0.88, 1.0);
    cairo_pattern_add_color_stop_rgba(bloom, 0.25, Palette::kGoldGlow.r, Palette::kGoldGlow.g, Palette::kGoldGlow.b,
                                      0.75);
    cairo_pattern_add_color_stop_rgba(bloom, 1.0, Palette::kGold.r, Palette::kGold.g, Palette::kGold.b, 0.0);
    for (int i = 0; i < 8; ++i)
    {
        const double angle = 2 * kPi * i / 8;
        // Even rays reach radius 124 and odd ones 89.6, which alternates long and short points
        // around the bloom.
        const double length = i % 2 == 0 ? c - 4 : c * 0.7;
        cairo_move_to(cr, c + std::cos(angle - 0.09) * 18, c + std::sin(angle - 0.09) * 18);
        cairo_line_to(cr, c + std::cos(angle) * length, c + std::sin(angle) * length);
        cairo_line_to(cr, c + std::cos(angle + 0.09) * 18, c + std::sin(angle + 0.09) * 18);
        cairo_close_path(cr);
    }
    // The disc and the rays are filled together, so the translucent gradient is laid down once and
    // does not build up where they overlap.
    Circle(cr, c, c, c * 0.45);
    cairo_set_source(cr, bloom);
    cairo_fill(cr);
    // The context holds its own reference to the pattern once it is the source; this call drops
    // the one taken at creation.
    cairo_pattern_destroy(bloom);
    canvas.Blur(2);
    return canvas;
}

// A four-pointed twinkle for the particles.
Canvas Spark()
{
    constexpr int kSize = 48;
    Canvas canvas(kSize, kSize);
    cairo_t* cr = canvas.cr();
    const double c = kSize / 2.0;
    for (int i = 0; i < 4; ++i)
    {
        const double angle = kPi / 2 * i;
        // One closed outline through the four tips and the inner corners between them.
        const double tipX = c + std::cos(angle) * (c - 1);
        const double tipY = c + std::sin(angle) * (c - 1);
        if (i == 0)
            cairo_move_to(cr, tipX, tipY);
        else
            cairo_line_to(cr, tipX, tipY);
        // Inner corners lie 5 pixels from the centre, halfway between tips at 23. For i = 0 the
        // tip is (47, 24) and the corner about (27.5, 27.5).
        cairo_line_to(cr, c + std::cos(angle + kPi / 4) * 5, c + std::sin(angle + kPi / 4) * 5);
    }
    cairo_close_path(cr);
    SetColor(cr, Rgb::Hex(0xfff3c0));
    cairo_fill(cr);
    canvas.Blur(1);
    return canvas;
}

// A round count badge: red with a white rim, or jade with a white plus.
Canvas Badge(bool plus)
{
    constexpr int kSize = 60;
    Canvas canvas(kSize, kSize);
    cairo_t* cr = canvas.cr();
    Circle(cr, kSize / 2.0, kSize / 2.0, kSize / 2.0 - 3);
    SetColor(cr, plus ? Palette::kJadeDeep : Palette::kAccentRed);
    FillWithRim(cr, Rgb::Hex(0xffffff), 4);
    if (plus)
    {
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, 7);
        // Each arm runs from 17 to 43, and the round caps add 3.5 pixels at either end.
        cairo_move_to(cr, kSize / 2.0, 17);
        cairo_line_to(cr, kSize / 2.0, kSize - 17);
        cairo_move_to(cr, 17, kSize / 2.0);
        cairo_line_to(cr, kSize - 17, kSize / 2.0);
        cairo_stroke(cr);
    }
    return canvas;
}

// The top bar: deep jade glass with a gold rim, 9-sliced.
Canvas TopBar()
{
    constexpr int kSize = 128;
    Canvas canvas(kSize, kSize);
    cairo_t* cr = canvas.cr();
    RoundedRect(cr, 3, 3, kSize - 6, kSize - 6, 40);
    SetLinear(cr, 0, 0, 0, kSize, Rgb::Hex(0x1d5c4c), Rgb::Hex(0x0d2f27), 0.92);
    FillWithRim(cr, Palette::kGold, 4, 0.8);
    return canvas;
}

} // namespace

Canvas EffectArt::Lettering(const std::string& text, int width, int height, double size, const Rgb& top,
                            const Rgb& bottom) const
{
    Canvas canvas(width, height);
    cairo_t* cr = canvas.cr();
    // The outline grows with the lettering but stays at least 6 wide: size 104 gives 14.56, while
    // sizes below about 43 use the minimum.
    const double outline = std::max(6.0, size * 0.14);
    m_Fonts.TextPath(cr, FontKind::LatinBold, text, width / 2.0, height / 2.0, size, 1.0, height - 2 * outline);
    double x0, y0, x1, y1;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    // TextPath limits only the height, so the width is checked here on the bare path. At width 170
    // and size 52 the outline is 7.28 and 155.44 pixels are allowed; a path 200 wide would be set
    // again at about 40.4.
    if (x1 - x0 > width - 2 * outline)
    {
        // The first attempt is still the current path and would be drawn along with the second if
        // it were not dropped.
        cairo_new_path(cr);
        const double fit = size * (width - 2 * outline) / (x1 - x0);
        m_Fonts.TextPath(cr, FontKind::LatinBold, text, width / 2.0, height / 2.0, fit, 1.0, height - 2 * outline);
    }
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, outline);
    SetColor(cr, kOutline);
    // The stroke straddles the path and the fill then covers its inner half, so about half the
    // outline width shows. The path must be preserved for that fill.
    cairo_stroke_preserve(cr);
    SetLinear(cr, 0, height * 0.2, 0, height * 0.8, top, bottom);
    cairo_fill(cr);
    return canvas;
}

void EffectArt::Draw(std::vector<UiPicture>& out) const
{
    out.push_back({"burst_glow", BurstGlow()});
    out.push_back({"spark", Spark()});
    const Rgb gold = Rgb::Hex(0xfff0a0);
    const Rgb deepGold = Rgb::Hex(0xf0a020);
    out.push_back({"combo_word", Lettering("Combo", 170, 80, 52, gold, deepGold)});
    for (int digit = 0; digit <= 9; ++digit)
        out.push_back({"combo_" + std::to_string(digit), Lettering(std::to_string(digit), 64, 88, 76, gold, deepGold)});
    struct Word
    {
        const char* name;
        const char* text;
        Rgb top;
        Rgb bottom;
    };
    const Word words[] = {
        {"word_good", "Good!", Rgb::Hex(0xc8ff9a), Rgb::Hex(0x3cb043)},
        {"word_great", "Great!", Rgb::Hex(0xa8e8ff), Rgb::Hex(0x2a8ee0)},
        {"word_awesome", "Awesome!", Rgb::Hex(0xffd0f0), Rgb::Hex(0xd04aa0)},
        {"word_amazing", "Amazing!", Rgb::Hex(0xfff0a0), Rgb::Hex(0xf07a10)},
    };
    for (const Word& word : words)
        out.push_back({word.name, Lettering(word.text, 560, 160, 104, word.top, word.bottom)});
    out.push_back({"badge_count", Badge(false)});
    out.push_back({"badge_add", Badge(true)});
    // The slice border of 48 contains the 3 pixel inset plus the 40 pixel corner radius, leaving
    // the middle 32 of 128 pixels to stretch.
    out.push_back({"topbar_bg", TopBar(), 48});
}

} // namespace ArtGen
