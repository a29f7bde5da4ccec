/*
 * Paints the success and gift sprites one by one and appends them, with a name and a border size,
 * to the caller's list. Each helper makes its own canvas, paints it from back to front and returns
 * it, so no drawing state passes between sprites. Draw calls them with the colours and flags that
 * tell paired sprites apart. Coordinates are fixed numbers that belong to the canvas size beside
 * them, so the two must change together.
 */
#include "SucceedArt.h"

#include "Palette.h"
#include "Shapes.h"

#include <cmath>

namespace ArtGen
{

namespace
{

constexpr double kPi = 3.14159265358979323846;
constexpr Rgb kWood = Rgb::Hex(0x8a4b22);
constexpr Rgb kWoodDark = Rgb::Hex(0x5a2c12);
// Shared by the unlit steps and the bar frame, so both show the same dark ground.
constexpr Rgb kSlot = Rgb::Hex(0x0b2a23);

// A ribbon banner: a wide band with folded tails behind both ends and a gold rim.
Canvas Banner(const Rgb& top, const Rgb& bottom, const Rgb& tail)
{
    Canvas c(880, 250);
    cairo_t* cr = c.cr();
    for (int side = 0; side < 2; ++side)
    {
        // The direction mirrors the tail: on the left it runs from 10 to 160, on the right from
        // 870 to 720. The band painted afterwards spans 90 to 790, so it hides the inner 70 units
        // down to y 190, and the last 30 rows hang below it.
        const double x = side == 0 ? 10 : 870;
        const double dir = side == 0 ? 1 : -1;
        cairo_move_to(cr, x, 90);
        cairo_line_to(cr, x + dir * 150, 90);
        cairo_line_to(cr, x + dir * 150, 220);
        cairo_line_to(cr, x, 220);
        cairo_line_to(cr, x + dir * 50, 155);
        cairo_close_path(cr);
        SetColor(cr, tail);
        cairo_fill(cr);
    }
    RoundedRect(cr, 90, 40, 700, 150, 30);
    SetLinear(cr, 0, 40, 0, 190, top, bottom);
    FillWithRim(cr, Palette::kGoldGlow, 8);
    FillRoundedRect(cr, 104, 54, 672, 36, 16, Rgb::Hex(0xffffff), 0.18);
    return c;
}

// 9-slice plate: dark glass with a gold rim.
Canvas Plate()
{
    Canvas c(120, 120);
    cairo_t* cr = c.cr();
    RoundedRect(cr, 4, 4, 112, 112, 40);
    SetLinear(cr, 0, 4, 0, 116, Rgb::Hex(0x15493c), Rgb::Hex(0x0b2c25), 0.94);
    FillWithRim(cr, Palette::kGold, 5);
    return c;
}

// One step of the bar, 84 x 56. An end step has a rounded outer (left) side; the last step is its mirror.
Canvas Step(bool end, bool lit)
{
    Canvas c(84, 56);
    cairo_t* cr = c.cr();
    if (end)
    {
        // An arc is joined by a line to any current point, so the path must start empty. Angles
        // grow clockwise on screen: the arc runs from (30, 52) through (6, 28) to (30, 4), which
        // matches the plain step's top and bottom edges.
        cairo_new_path(cr);
        cairo_arc(cr, 30, 28, 24, kPi / 2, 3 * kPi / 2);
        cairo_line_to(cr, 82, 4);
        cairo_line_to(cr, 82, 52);
        cairo_close_path(cr);
    }
    else
        cairo_rectangle(cr, 2, 4, 80, 48);
    if (lit)
        SetLinear(cr, 0, 4, 0, 52, Palette::kGoldGlow, Palette::kGold);
    else
        SetColor(cr, kSlot, 0.92);
    FillWithRim(cr, lit ? Rgb::Hex(0xfff0b0) : Rgb::Hex(0x3d7a66), 3);
    if (lit)
        FillRoundedRect(cr, end ? 18 : 8, 10, end ? 56 : 68, 12, 6, Rgb::Hex(0xffffff), 0.35);
    return c;
}

// 9-slice bar frame and the bar's gold fill (cut by the image's fill amount).
Canvas BarFrame()
{
    Canvas c(96, 72);
    cairo_t* cr = c.cr();
    RoundedRect(cr, 3, 3, 90, 66, 33);
    SetColor(cr, kSlot, 0.95);
    FillWithRim(cr, Palette::kGold, 5);
    return c;
}

Canvas BarFill()
{
    Canvas c(720, 48);
    cairo_t* cr = c.cr();
    RoundedRect(cr, 0, 0, 720, 48, 24);
    SetLinear(cr, 0, 0, 0, 48, Palette::kGoldGlow, Palette::kGold);
    cairo_fill(cr);
    FillRoundedRect(cr, 14, 6, 692, 12, 6, Rgb::Hex(0xffffff), 0.35);
    return c;
}

// A wooden chest with gold bands and a lock plate, seen a little from above.
Canvas Chest()
{
    Canvas c(360, 300);
    cairo_t* cr = c.cr();
    SetColor(cr, Rgb::Hex(0x000000), 0.25);
    cairo_save(cr);
    cairo_translate(cr, 180, 282);
    // Squashes the circle into a floor shadow 320 wide and about 38 high. The restore can come
    // before the fill because the path already holds its transformed points.
    cairo_scale(cr, 1, 0.12);
    Circle(cr, 0, 0, 160);
    cairo_restore(cr);
    cairo_fill(cr);
    RoundedRect(cr, 30, 130, 300, 150, 18);
    SetLinear(cr, 0, 130, 0, 280, kWood, kWoodDark);
    cairo_fill(cr);
    cairo_move_to(cr, 30, 140);
    // With both control points at y 30 the lid peaks at 57.5, a quarter of 140 plus three quarters
    // of 30.
    cairo_curve_to(cr, 30, 30, 330, 30, 330, 140);
    cairo_close_path(cr);
    SetLinear(cr, 0, 40, 0, 140, Rgb::Hex(0xa85f2e), kWood);
    cairo_fill(cr);
    for (double x : {70.0, 270.0})
    {
        cairo_rectangle(cr, x, 58, 24, 222);
        SetLinear(cr, x, 0, x + 24, 0, Palette::kGoldGlow, Palette::kGold);
        cairo_fill(cr);
    }
    cairo_rectangle(cr, 30, 128, 300, 20);
    SetLinear(cr, 0, 128, 0, 148, Palette::kGoldGlow, Palette::kGold);
    cairo_fill(cr);
    RoundedRect(cr, 150, 120, 60, 76, 12);
    SetColor(cr, Palette::kGoldGlow);
    FillWithRim(cr, Rgb::Hex(0x7a4a10), 4);
    Circle(cr, 180, 152, 9);
    SetColor(cr, Rgb::Hex(0x3a1d05));
    cairo_fill(cr);
    cairo_rectangle(cr, 176, 156, 8, 22);
    cairo_fill(cr);
    return c;
}

// Soft light rays around a bright centre.
Canvas Rays()
{
    constexpr int kSize = 640;
    Canvas c(kSize, kSize);
    cairo_t* cr = c.cr();
    const double m = kSize / 2.0;
    for (int i = 0; i < 16; ++i)
    {
        // Wedges are 0.2 radians wide and about 0.39 apart, so the gaps are nearly as wide as the
        // rays. All 16 gather in one path and share one fill.
        const double a = 2 * kPi * i / 16;
        cairo_move_to(cr, m, m);
        cairo_line_to(cr, m + std::cos(a - 0.1) * m, m + std::sin(a - 0.1) * m);
        cairo_line_to(cr, m + std::cos(a + 0.1) * m, m + std::sin(a + 0.1) * m);
        cairo_close_path(cr);
    }
    cairo_pattern_t* fade = cairo_pattern_create_radial(m, m, 0, m, m, m);
    cairo_pattern_add_color_stop_rgba(fade, 0, 1, 0.96, 0.75, 0.9);
    cairo_pattern_add_color_stop_rgba(fade, 1, Palette::kGold.r, Palette::kGold.g, Palette::kGold.b, 0);
    cairo_set_source(cr, fade);
    cairo_fill(cr);
    cairo_pattern_destroy(fade);
    // The blur works on finished pixels, so it has to follow the fill.
    c.Blur(3);
    return c;
}

// A film-camera mark for "watch an ad".
Canvas AdIcon()
{
    Canvas c(72, 56);
    cairo_t* cr = c.cr();
    RoundedRect(cr, 4, 10, 44, 36, 8);
    SetColor(cr, Rgb::Hex(0xfff8e6));
    cairo_fill(cr);
    cairo_move_to(cr, 50, 28);
    cairo_line_to(cr, 68, 14);
    cairo_line_to(cr, 68, 42);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_move_to(cr, 20, 19);
    cairo_line_to(cr, 34, 28);
    cairo_line_to(cr, 20, 37);
    cairo_close_path(cr);
    SetColor(cr, Palette::kJadeDeep);
    cairo_fill(cr);
    return c;
}

} // namespace

void SucceedArt::Draw(std::vector<UiPicture>& out)
{
    out.push_back({"succeed_banner", Banner(Rgb::Hex(0xe0443a), Rgb::Hex(0xa0181f), Rgb::Hex(0x7a1016)), 0});
    out.push_back({"succeed_banner2", Banner(Rgb::Hex(0x2f9c80), Rgb::Hex(0x15604e), Rgb::Hex(0x0f4539)), 0});
    // 44 is the 4 unit inset plus the corner radius of 40, so a stretched plate keeps its corners
    // whole.
    out.push_back({"succeed_plate", Plate(), 44});
    out.push_back({"progress_step", Step(false, false), 0});
    out.push_back({"progress_step_lit", Step(false, true), 0});
    out.push_back({"progress_end", Step(true, false), 0});
    out.push_back({"progress_end_lit", Step(true, true), 0});
    // 34 from the top and the bottom of the 72 high frame leaves 4 rows to stretch.
    out.push_back({"progress_frame", BarFrame(), 34});
    out.push_back({"progress_fill", BarFill(), 0});
    out.push_back({"gift_chest", Chest(), 0});
    out.push_back({"gift_rays", Rays(), 0});
    out.push_back({"icon_ad", AdIcon(), 0});
}

} // namespace ArtGen
