/*
 * Paints the home and settings pictures and appends them to the caller's list by name. Draw runs
 * the whole set: the title is a method because it needs the shared Fonts, and the rest are free
 * functions returning a finished Canvas. The settings symbols are plain drawing functions that
 * Icon calls twice, once for each look, after moving the origin to the icon's centre and setting
 * ink, line width and caps. A symbol therefore sets no colour of its own and must leave no path
 * behind. The Fonts object is held by reference and must outlive the HomeArt.
 */
#include "HomeArt.h"

#include "Palette.h"
#include "Shapes.h"

#include <cmath>
#include <functional>
#include <string>

namespace ArtGen
{

namespace
{

constexpr double kPi = 3.14159265358979323846;
constexpr int kIcon = 104;
const Rgb kIconInk = Rgb::Hex(0x2a5b4c);
const Rgb kOffInk = Rgb::Hex(0x8d918f);

// A tile standing at an angle, for the title's corners.
void SmallTile(cairo_t* cr, double cx, double cy, double angle)
{
    // Restoring at the end keeps the shift and the tilt from reaching whatever the caller draws
    // next.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    // The tile is laid out around the origin, so it turns about its own centre and the rings land
    // in its middle.
    IvoryTile(cr, -38, -50, 76, 100, 12, 8, 10, 3);
    Circle(cr, 0, 0, 20);
    StrokeIn(cr, Palette::kDotRed, 7);
    Circle(cr, 0, 0, 7);
    SetColor(cr, Palette::kDotBlue);
    cairo_fill(cr);
    cairo_restore(cr);
}

// A round icon face: `draw` adds the symbol in the icon's ink; the off look is grey with a slash across.
Canvas Icon(const std::function<void(cairo_t*)>& draw, bool on)
{
    Canvas canvas(kIcon, kIcon);
    cairo_t* cr = canvas.cr();
    Circle(cr, kIcon / 2.0, kIcon / 2.0, kIcon / 2.0 - 3);
    SetColor(cr, on ? Palette::kJadePale : Rgb::Hex(0xdcdedd));
    cairo_fill(cr);
    // From here the symbols work in coordinates around (0, 0), and the slash below shares them.
    cairo_save(cr);
    cairo_translate(cr, kIcon / 2.0, kIcon / 2.0);
    SetColor(cr, on ? kIconInk : kOffInk);
    cairo_set_line_width(cr, 7);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    draw(cr);
    if (!on)
    {
        // Drawn after the symbol so that it lies on top. Any path the symbol left unpainted would
        // be stroked in red with it.
        cairo_move_to(cr, -30, -30);
        cairo_line_to(cr, 30, 30);
        StrokeIn(cr, Palette::kAccentRed, 8);
    }
    cairo_restore(cr);
    return canvas;
}

void Speaker(cairo_t* cr)
{
    cairo_move_to(cr, -28, -10);
    cairo_line_to(cr, -16, -10);
    cairo_line_to(cr, 0, -26);
    cairo_line_to(cr, 0, 26);
    cairo_line_to(cr, -16, 10);
    cairo_line_to(cr, -28, 10);
    cairo_close_path(cr);
    cairo_fill(cr);
    for (double radius : {14.0, 26.0})
    {
        // Quarter-circle sound waves facing right. Each is stroked on its own, because cairo_arc
        // would otherwise join the second to the end of the first with a line.
        cairo_arc(cr, 2, 0, radius, -kPi / 4, kPi / 4);
        cairo_stroke(cr);
    }
}

void Note(cairo_t* cr)
{
    // One open stroke makes the left stem, the slanted beam and the right stem.
    cairo_move_to(cr, -8, 20);
    cairo_line_to(cr, -8, -24);
    cairo_line_to(cr, 22, -30);
    cairo_line_to(cr, 22, 14);
    cairo_stroke(cr);
    cairo_save(cr);
    // The sideways scale turns circles of radius 9 into heads 11.25 by 9. Dividing the x positions
    // by 1.25 cancels it for the centres, which stay at -14 and 16, so the heads still meet their
    // stems.
    cairo_scale(cr, 1.25, 1.0);
    Circle(cr, -14 / 1.25, 21, 9);
    cairo_fill(cr);
    Circle(cr, 16 / 1.25, 15, 9);
    cairo_fill(cr);
    cairo_restore(cr);
}

void Phone(cairo_t* cr)
{
    RoundedRect(cr, -13, -24, 26, 48, 6);
    cairo_stroke(cr);
    // Two bars on either side, mirrored by the sign, suggest shaking. With the line width of 7 set
    // by Icon, the outer ones reach 34.5 from the centre.
    for (int side : {-1, 1})
        for (double x : {22.0, 31.0})
        {
            cairo_move_to(cr, side * x, -10);
            cairo_line_to(cr, side * x, 10);
            cairo_stroke(cr);
        }
}

void Bell(cairo_t* cr)
{
    // The outline climbs the left side to the top at (0, -26) and comes down the right with
    // mirrored control points; an edit to one half needs the same on the other.
    cairo_move_to(cr, -24, 16);
    cairo_curve_to(cr, -18, 10, -18, 2, -18, -6);
    cairo_curve_to(cr, -18, -20, -9, -26, 0, -26);
    cairo_curve_to(cr, 9, -26, 18, -20, 18, -6);
    cairo_curve_to(cr, 18, 2, 18, 10, 24, 16);
    cairo_close_path(cr);
    cairo_fill(cr);
    Circle(cr, 0, 22, 7);
    cairo_fill(cr);
}

// The switch track: a pill, green when on and grey when off, with a soft inner shade.
Canvas Track(bool on)
{
    constexpr int kWidth = 220;
    constexpr int kHeight = 96;
    Canvas canvas(kWidth, kHeight);
    cairo_t* cr = canvas.cr();
    // A radius of half the inner height, 46 of 92, makes both ends full semicircles.
    RoundedRect(cr, 2, 2, kWidth - 4, kHeight - 4, (kHeight - 4) / 2.0);
    if (on)
        SetLinear(cr, 0, 2, 0, kHeight, Rgb::Hex(0x6fd68c), Rgb::Hex(0x27955a));
    else
        SetLinear(cr, 0, 2, 0, kHeight, Rgb::Hex(0xb9bdbb), Rgb::Hex(0x8a8f8c));
    FillWithRim(cr, on ? Rgb::Hex(0x17603a) : Rgb::Hex(0x646866), 3, 0.9);
    return canvas;
}

Canvas Knob()
{
    constexpr int kSize = 84;
    Canvas canvas(kSize, kSize);
    cairo_t* cr = canvas.cr();
    // The shadow is one pixel larger in radius than the knob and 3 lower. Its bottom edge lies at
    // 42 + 3 + 38 = 83, just inside the canvas of 84.
    Circle(cr, kSize / 2.0, kSize / 2.0 + 3, kSize / 2.0 - 4);
    SetColor(cr, Rgb::Hex(0x000000), 0.25);
    cairo_fill(cr);
    Circle(cr, kSize / 2.0, kSize / 2.0, kSize / 2.0 - 5);
    SetLinear(cr, 0, 0, 0, kSize, Palette::kIvoryLight, Palette::kIvoryShade);
    FillWithRim(cr, Palette::kIvoryOutline, 2);
    return canvas;
}

// White, to be tinted by the item's colours; 9-sliced.
Canvas Panel(int radius, double alpha)
{
    // Leaves a small straight stretch between the corners: radius 28 gives 72 pixels, and the
    // slice border of 32 passed in Draw covers the inset of 2 plus the radius, with 8 pixels left
    // to stretch.
    const int size = 2 * radius + 16;
    Canvas canvas(size, size);
    cairo_t* cr = canvas.cr();
    FillRoundedRect(cr, 2, 2, size - 4, size - 4, radius, Rgb::Hex(0xffffff), alpha);
    return canvas;
}

Canvas Tick()
{
    constexpr int kSize = 72;
    Canvas canvas(kSize, kSize);
    cairo_t* cr = canvas.cr();
    Circle(cr, kSize / 2.0, kSize / 2.0, kSize / 2.0 - 2);
    SetColor(cr, Palette::kGold);
    cairo_fill(cr);
    // The disc's fill has already consumed its path, so only the open tick is stroked.
    cairo_move_to(cr, 18, 37);
    cairo_line_to(cr, 31, 50);
    cairo_line_to(cr, 55, 24);
    SetColor(cr, Rgb::Hex(0xffffff));
    cairo_set_line_width(cr, 8);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    return canvas;
}

// The home screen's big Play button at its shown size (a stretched 9-slice would show its seams this large): a
// raised gold face with a shine over a darker lip.
Canvas PlayButton()
{
    constexpr int kWidth = 700;
    constexpr int kHeight = 230;
    constexpr int kLip = 14;
    constexpr double kRadius = 64;
    Canvas canvas(kWidth, kHeight);
    cairo_t* cr = canvas.cr();
    const double face =
        RaisedFace(cr, kWidth, kHeight, kLip, kRadius, {Rgb::Hex(0xffd76a), Rgb::Hex(0xe09a1c), Rgb::Hex(0x9a5f0c)}, 3);
    // The shine takes its height from the value RaisedFace returns, so it follows the face if the
    // lip or the button's height changes.
    FillRoundedRect(cr, 24, 12, kWidth - 48, face * 0.4, kRadius * 0.7, Rgb::Hex(0xffffff), 0.25);
    return canvas;
}

// A shield for the privacy link.
Canvas Shield()
{
    Canvas canvas(kIcon, kIcon);
    cairo_t* cr = canvas.cr();
    // Not saved or restored, as the context belongs to this canvas alone and everything after it
    // is drawn around the centre.
    cairo_translate(cr, kIcon / 2.0, kIcon / 2.0);
    cairo_move_to(cr, 0, -40);
    // Four curves run clockwise from the top point: right shoulder, lower tip, left shoulder and
    // back. The left pair mirrors the right.
    cairo_curve_to(cr, 14, -32, 26, -30, 34, -30);
    cairo_curve_to(cr, 34, 4, 22, 28, 0, 42);
    cairo_curve_to(cr, -22, 28, -34, 4, -34, -30);
    cairo_curve_to(cr, -26, -30, -14, -32, 0, -40);
    cairo_close_path(cr);
    SetColor(cr, Palette::kIvoryLight);
    cairo_fill(cr);
    cairo_move_to(cr, -14, 2);
    cairo_line_to(cr, -3, 13);
    cairo_line_to(cr, 16, -10);
    SetColor(cr, Palette::kJadeDeep);
    cairo_set_line_width(cr, 8);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    return canvas;
}

} // namespace

// A dark jade plaque with a gold rim, the title lettered in gold over a dark outline, a tile leaning at each end.
Canvas HomeArt::Title() const
{
    // Layers go from back to front: shadow, plaque, thin inner line, tiles, then lettering, so the
    // tiles overlap the plaque's corners and the title stays on top.
    constexpr int kWidth = 900;
    constexpr int kHeight = 330;
    Canvas canvas(kWidth, kHeight);
    cairo_t* cr = canvas.cr();
    // The shadow ends at y 290 and the plaque at 270, so 20 pixels show below it; at the sides the
    // shadow is 10 narrower and stays hidden.
    FillRoundedRect(cr, 70, 70, kWidth - 140, kHeight - 110, 60, Rgb::Hex(0x000000), 0.3);
    RoundedRect(cr, 60, 56, kWidth - 120, kHeight - 116, 56);
    SetLinear(cr, 0, 56, 0, kHeight - 60, Palette::kJadeDeep, Palette::kJadeOutline);
    FillWithRim(cr, Palette::kGold, 8);
    RoundedRect(cr, 76, 72, kWidth - 152, kHeight - 148, 44);
    StrokeIn(cr, Palette::kGoldGlow, 2, 0.45);
    SmallTile(cr, 70, 90, -0.3);
    SmallTile(cr, kWidth - 70, 90, 0.3);
    // The ink is at most 130 high around y 163, so it lies between 98 and 228; the gold gradient
    // from 100 to 230 is set to that span and should move with it.
    m_Fonts.TextPath(cr, FontKind::LatinBold, "MAHJONG", kWidth / 2.0, kHeight / 2.0 - 2, 128, 1.0, 130);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 14);
    SetColor(cr, Rgb::Hex(0x0b2a22));
    // Keeps the path for the gold fill, which covers the inner half of the stroke and leaves about
    // 7 pixels of dark edge.
    cairo_stroke_preserve(cr);
    SetLinear(cr, 0, 100, 0, 230, Palette::kGoldGlow.Mix(Palette::kIvoryLight, 0.5), Palette::kGold);
    cairo_fill(cr);
    return canvas;
}

void HomeArt::Draw(std::vector<UiPicture>& out) const
{
    out.push_back({"home_title", Title()});
    out.push_back({"btn_play", PlayButton()});
    // The first entry is the middle part of the picture's name: "sound" yields icon_sound_on and
    // icon_sound_off.
    const std::pair<const char*, void (*)(cairo_t*)> icons[] = {
        {"sound", Speaker}, {"music", Note}, {"vibrate", Phone}, {"notify", Bell}};
    for (const auto& [name, draw] : icons)
    {
        out.push_back({std::string("icon_") + name + "_on", Icon(draw, true)});
        out.push_back({std::string("icon_") + name + "_off", Icon(draw, false)});
    }
    out.push_back({"icon_privacy", Shield()});
    out.push_back({"switch_on", Track(true)});
    out.push_back({"switch_off", Track(false)});
    out.push_back({"switch_knob", Knob()});
    out.push_back({"panel_white", Panel(28, 1.0), 32});
    out.push_back({"icon_tick", Tick()});
}

} // namespace ArtGen
