/*
 * Draws the dialog, rating and prop pictures in code and appends them, with their names, to the
 * caller's list. Each picture function makes its own canvas, builds paths, sets a colour or
 * gradient for them and returns the canvas, so no drawing state passes from one picture to the
 * next. Later shapes cover earlier ones, which makes the order of steps inside a function its
 * layering.
 */
#include "DialogArt.h"

#include "Palette.h"
#include "Shapes.h"

#include <cmath>
#include <string>

namespace ArtGen
{

namespace
{

constexpr double kPi = 3.14159265358979323846;
constexpr Rgb kWhite = Rgb::Hex(0xffffff);
constexpr Rgb kCardRim = Rgb::Hex(0xd29a2a);
constexpr Rgb kFaceInk = Rgb::Hex(0x5a3410);

// A soft shadow of a rounded rectangle, blurred on its own canvas so the shape drawn over it stays sharp.
void DropShadow(cairo_t* cr, int width, int height, double x, double y, double w, double h, double radius)
{
    // As large as the target, so painting it back at (0, 0) keeps it in line. Blur(6) spreads the
    // edge by 6 pixels, which the caller must leave free around the shape.
    Canvas shadow(width, height);
    RoundedRect(shadow.cr(), x, y, w, h, radius);
    SetColor(shadow.cr(), Rgb::Hex(0x04140f), 0.55);
    cairo_fill(shadow.cr());
    shadow.Blur(6);
    Paint(cr, shadow, 0, 0);
}

// Warm ivory with a gold rim and a thin inner line; dark ink on it reads well above 4.5:1.
Canvas Card()
{
    constexpr int kSize = 192;
    Canvas canvas(kSize, kSize);
    cairo_t* cr = canvas.cr();
    // Starts 2 in from the card's sides and ends at 182 against the card's 174, so it shows below.
    // With the blur it reaches 188 of the 192 rows.
    DropShadow(cr, kSize, kSize, 14, 20, kSize - 28, kSize - 30, 50);
    RoundedRect(cr, 12, 10, kSize - 24, kSize - 28, 50);
    SetLinear(cr, 0, 10, 0, kSize - 18, Palette::kIvoryLight, Palette::kIvoryShade);
    FillWithRim(cr, kCardRim, 7);
    RoundedRect(cr, 26, 24, kSize - 52, kSize - 56, 38);
    StrokeIn(cr, Palette::kIvoryOutline, 2, 0.7);
    return canvas;
}

// The title band across the top of a card: jade with a gold edge and a shine on its upper half.
Canvas Ribbon()
{
    constexpr int kWidth = 256;
    constexpr int kHeight = 128;
    Canvas canvas(kWidth, kHeight);
    cairo_t* cr = canvas.cr();
    // Ends at 124 where the band ends at 116, so it shows as a dark edge 8 deep underneath.
    FillRoundedRect(cr, 4, 10, kWidth - 8, kHeight - 14, 40, Palette::kJadeOutline);
    RoundedRect(cr, 4, 4, kWidth - 8, kHeight - 16, 40);
    SetLinear(cr, 0, 4, 0, kHeight - 12, Palette::kJadeLight, Palette::kJadeDeep);
    FillWithRim(cr, Palette::kGoldGlow, 4);
    // 0.4 of the band's 112 is 44.8, so the shine ends at 54.8, above the middle at 60.
    FillRoundedRect(cr, 20, 10, kWidth - 40, (kHeight - 16) * 0.4, 24, kWhite, 0.18);
    return canvas;
}

// A sunken panel inside a card for counts and messages.
Canvas Inset()
{
    constexpr int kSize = 128;
    Canvas canvas(kSize, kSize);
    cairo_t* cr = canvas.cr();
    RoundedRect(cr, 3, 3, kSize - 6, kSize - 6, 36);
    SetColor(cr, Palette::kBone, 0.75);
    FillWithRim(cr, Palette::kIvoryOutline, 3);
    // A darker lip along the top edge gives the depth.
    FillRoundedRect(cr, 10, 7, kSize - 20, 14, 7, Rgb::Hex(0x8f7a4a), 0.25);
    return canvas;
}

// Ten points, 36 degrees apart, start straight up and alternate between the outer and inner
// radius. The path is only added to the context; the caller paints it.
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner)
{
    for (int i = 0; i < 10; ++i)
    {
        const double angle = -kPi / 2 + kPi * i / 5;
        const double radius = i % 2 == 0 ? outer : inner;
        const double x = cx + std::cos(angle) * radius;
        const double y = cy + std::sin(angle) * radius;
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

// A rounded five-pointed star: beige when not picked, gold with a shine when picked.
Canvas Star(bool selected)
{
    constexpr int kSize = 132;
    Canvas canvas(kSize, kSize);
    cairo_t* cr = canvas.cr();
    const double c = kSize / 2.0;
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The lower points reach only 60 * cos 36 = 48.5 down, so the centre sits 5 low to balance the
    // star: 11 free above, 12.5 below. The inner radius of 27 makes it plumper than a
    // straight-lined star, which would have 22.9.
    StarPath(cr, c, c + 5, 60, 27);
    if (selected)
        SetLinear(cr, 0, 8, 0, kSize - 6, Rgb::Hex(0xffe680), Rgb::Hex(0xf09a12));
    else
        SetColor(cr, Rgb::Hex(0xdcd1b6));
    FillWithRim(cr, selected ? Rgb::Hex(0xb0620a) : Rgb::Hex(0xa99a74), 6);
    if (selected)
    {
        // A smaller star moved up and left serves as the shine.
        StarPath(cr, c - 4, c - 2, 34, 15);
        SetColor(cr, kWhite, 0.35);
        cairo_fill(cr);
    }
    return canvas;
}

// The ink ellipse is 22 wide and 29.7 high. The stretch is undone before the highlight so that
// this one stays a circle.
void Eye(cairo_t* cr, double x, double y)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, 1.0, 1.35);
    Circle(cr, 0, 0, 11);
    cairo_restore(cr);
    SetColor(cr, kFaceInk);
    cairo_fill(cr);
    Circle(cr, x + 3.5, y - 6, 3.5);
    SetColor(cr, kWhite);
    cairo_fill(cr);
}

void InkStroke(cairo_t* cr, double width)
{
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    StrokeIn(cr, kFaceInk, width);
}

// One face per star count, from a tearful frown (1) to a beaming grin with rosy cheeks (5).
Canvas Face(int stars)
{
    // Meant for 1 to 5. Brows appear up to 2, cheeks from 4, a tear at 1 and closed eyes at 5,
    // while the mouth switch sends any value outside 1 to 4 to the open grin.
    constexpr int kSize = 200;
    Canvas canvas(kSize, kSize);
    cairo_t* cr = canvas.cr();
    const double c = kSize / 2.0;
    Circle(cr, c, c, 90);
    cairo_pattern_t* glow = cairo_pattern_create_radial(c - 25, c - 30, 10, c, c, 92);
    cairo_pattern_add_color_stop_rgb(glow, 0.0, 1.0, 0.93, 0.55);
    cairo_pattern_add_color_stop_rgb(glow, 1.0, 0.96, 0.68, 0.16);
    cairo_set_source(cr, glow);
    cairo_pattern_destroy(glow);
    FillWithRim(cr, Rgb::Hex(0xc47d14), 5);

    if (stars == 5)
    {
        // Closed, smiling eyes.
        for (double x : {c - 32, c + 32})
        {
            // Runs backwards from just above the right end, over the top, to the left end, giving
            // an upward bow. cairo_arc between the same angles would go round below instead.
            cairo_arc_negative(cr, x, c - 14, 16, -0.15, -kPi + 0.15);
            InkStroke(cr, 8);
        }
    }
    else
    {
        Eye(cr, c - 32, c - 20);
        Eye(cr, c + 32, c - 20);
    }
    if (stars <= 2)
    {
        // Brows slanting up towards the middle.
        const double lift = stars == 1 ? 14 : 8;
        cairo_move_to(cr, c - 50, c - 44);
        cairo_line_to(cr, c - 18, c - 44 - lift);
        cairo_move_to(cr, c + 50, c - 44);
        cairo_line_to(cr, c + 18, c - 44 - lift);
        InkStroke(cr, 7);
    }
    switch (stars)
    {
    case 1:
    case 2:
    {
        // The control points lie above the mouth's ends, so the corners hang down: with a depth of
        // 30 the middle rises 22.5.
        const double depth = stars == 1 ? 30 : 18;
        cairo_move_to(cr, c - 36, c + 46);
        cairo_curve_to(cr, c - 16, c + 46 - depth, c + 16, c + 46 - depth, c + 36, c + 46);
        InkStroke(cr, 9);
        break;
    }
    case 3:
        cairo_move_to(cr, c - 30, c + 36);
        cairo_line_to(cr, c + 30, c + 32);
        InkStroke(cr, 9);
        break;
    case 4:
        cairo_move_to(cr, c - 40, c + 24);
        cairo_curve_to(cr, c - 18, c + 52, c + 18, c + 52, c + 40, c + 24);
        InkStroke(cr, 9);
        break;
    default:
        cairo_move_to(cr, c - 48, c + 14);
        cairo_curve_to(cr, c - 30, c + 72, c + 30, c + 72, c + 48, c + 14);
        cairo_close_path(cr);
        SetColor(cr, Rgb::Hex(0x7a2a12));
        cairo_fill_preserve(cr);
        InkStroke(cr, 6);
        // The tongue.
        cairo_save(cr);
        Circle(cr, c, c + 56, 18);
        // Clipping to the tongue's circle and filling the mouth's shape again paints just their
        // overlap; the circle reaches down to 174, the mouth to 157.5. A clip can only shrink, so
        // the restore must come before the cheeks are drawn.
        cairo_clip(cr);
        cairo_move_to(cr, c - 48, c + 14);
        cairo_curve_to(cr, c - 30, c + 72, c + 30, c + 72, c + 48, c + 14);
        cairo_close_path(cr);
        SetColor(cr, Rgb::Hex(0xf06a6a));
        cairo_fill(cr);
        cairo_restore(cr);
        break;
    }
    if (stars == 1)
    {
        // A tear under the left eye.
        cairo_move_to(cr, c - 40, c + 2);
        cairo_curve_to(cr, c - 52, c + 22, c - 48, c + 34, c - 40, c + 34);
        cairo_curve_to(cr, c - 32, c + 34, c - 28, c + 22, c - 40, c + 2);
        SetColor(cr, Rgb::Hex(0x5fb4f0));
        cairo_fill(cr);
    }
    if (stars >= 4)
    {
        for (double x : {c - 58, c + 58})
        {
            Circle(cr, x, c + 16, 14);
            SetColor(cr, Rgb::Hex(0xf0708a), 0.45);
            cairo_fill(cr);
        }
    }
    return canvas;
}

// A glowing disc behind a prop icon: warm gold for the hint, jade for the shuffle.
Canvas PropBackdrop(const Rgb& glow, const Rgb& disc)
{
    constexpr int kSize = 280;
    Canvas canvas(kSize, kSize);
    cairo_t* cr = canvas.cr();
    const double c = kSize / 2.0;
    // Twelve wedges 30 degrees apart and about 15 wide, so rays and gaps are nearly equal. They
    // form one path filled once, which keeps the alpha even where they meet in the centre.
    for (int i = 0; i < 12; ++i)
    {
        const double angle = 2 * kPi * i / 12;
        cairo_move_to(cr, c, c);
        cairo_line_to(cr, c + std::cos(angle - 0.13) * (c - 2), c + std::sin(angle - 0.13) * (c - 2));
        cairo_line_to(cr, c + std::cos(angle + 0.13) * (c - 2), c + std::sin(angle + 0.13) * (c - 2));
        cairo_close_path(cr);
    }
    // Fades from 0.7 at radius 40 to nothing at 140; where the disc ends, at 100, 0.28 is left.
    cairo_pattern_t* rays = cairo_pattern_create_radial(c, c, 40, c, c, c);
    cairo_pattern_add_color_stop_rgba(rays, 0.0, glow.r, glow.g, glow.b, 0.7);
    cairo_pattern_add_color_stop_rgba(rays, 1.0, glow.r, glow.g, glow.b, 0.0);
    cairo_set_source(cr, rays);
    cairo_fill(cr);
    cairo_pattern_destroy(rays);
    Circle(cr, c, c, 100);
    cairo_pattern_t* fill = cairo_pattern_create_radial(c - 30, c - 36, 10, c, c, 100);
    cairo_pattern_add_color_stop_rgb(fill, 0.0, disc.Mix(kWhite, 0.45).r, disc.Mix(kWhite, 0.45).g,
                                     disc.Mix(kWhite, 0.45).b);
    cairo_pattern_add_color_stop_rgb(fill, 1.0, disc.r, disc.g, disc.b);
    cairo_set_source(cr, fill);
    cairo_pattern_destroy(fill);
    FillWithRim(cr, kWhite, 6, 0.85);
    return canvas;
}

// The new look's rounded tile under a prop symbol.
void NewLookTile(cairo_t* cr, int size, const Rgb& top, const Rgb& bottom)
{
    RoundedRect(cr, 14, 14, size - 28, size - 28, 36);
    SetLinear(cr, 0, 14, 0, size - 14, top, bottom);
    cairo_fill(cr);
}

void BulbPath(cairo_t* cr, double c, double scale)
{
    cairo_new_path(cr);
    // Goes from lower left over the top to lower right. At scale 1 both ends lie about 34 out and
    // 14 below c, which is where the neck curves begin and end, so the outline closes without a
    // step.
    cairo_arc(cr, c, c - 14 * scale, 44 * scale, kPi * 0.78, kPi * 2.22);
    cairo_curve_to(cr, c + 26 * scale, c + 26 * scale, c + 20 * scale, c + 30 * scale, c + 20 * scale, c + 42 * scale);
    cairo_line_to(cr, c - 20 * scale, c + 42 * scale);
    cairo_curve_to(cr, c - 20 * scale, c + 30 * scale, c - 26 * scale, c + 26 * scale, c - 34 * scale, c + 14 * scale);
    cairo_close_path(cr);
}

// The hint bulb; the new look is a flat white bulb on a blue rounded tile.
Canvas HintIcon(bool newLook)
{
    constexpr int kSize = 180;
    Canvas canvas(kSize, kSize);
    cairo_t* cr = canvas.cr();
    const double c = kSize / 2.0;
    if (newLook)
    {
        NewLookTile(cr, kSize, Rgb::Hex(0x6cb8f5), Rgb::Hex(0x2a66c0));
        BulbPath(cr, c, 0.82);
        SetColor(cr, kWhite);
        cairo_fill(cr);
        FillRoundedRect(cr, c - 16, c + 40, 32, 16, 6, Rgb::Hex(0xdbe9fb));
        return canvas;
    }
    // Rays behind the glass.
    for (int i = 0; i < 7; ++i)
    {
        // Seven rays over the upper half, 30 degrees apart, measured from the centre of the glass
        // at c - 14. They begin at 64, clear of the glass radius of 44.
        const double angle = kPi * (1.0 + i / 6.0);
        cairo_move_to(cr, c + std::cos(angle) * 64, c - 14 + std::sin(angle) * 64);
        cairo_line_to(cr, c + std::cos(angle) * 82, c - 14 + std::sin(angle) * 82);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    StrokeIn(cr, Rgb::Hex(0xfff0a8), 8);
    BulbPath(cr, c, 1.0);
    cairo_pattern_t* glass = cairo_pattern_create_radial(c - 14, c - 30, 6, c, c - 10, 60);
    cairo_pattern_add_color_stop_rgb(glass, 0.0, 1.0, 0.99, 0.85);
    cairo_pattern_add_color_stop_rgb(glass, 1.0, 0.98, 0.72, 0.12);
    cairo_set_source(cr, glass);
    cairo_pattern_destroy(glass);
    FillWithRim(cr, Rgb::Hex(0xb86e0a), 5);
    // Screw base.
    for (int i = 0; i < 3; ++i)
        FillRoundedRect(cr, c - 22, c + 44 + i * 11, 44, 10, 5, i % 2 == 0 ? Rgb::Hex(0x9aa3ad) : Rgb::Hex(0x6f7883));
    cairo_arc(cr, c - 16, c - 24, 16, kPi * 1.05, kPi * 1.5);
    StrokeIn(cr, kWhite, 7, 0.8);
    return canvas;
}

// Two arrows chasing each other round a circle.
void ShuffleArrows(cairo_t* cr, double c, double radius, double width, const Rgb& colour)
{
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The second start lies half a turn after the first, so the arrows face each other across the
    // circle.
    for (double start : {kPi * 0.12, kPi * 1.12})
    {
        cairo_new_path(cr);
        cairo_arc(cr, c, c, radius, start, start + kPi * 0.7);
        SetColor(cr, colour);
        cairo_set_line_width(cr, width);
        cairo_stroke(cr);
        // Past the arc's end at 0.7 pi, so that the back of the head meets it: with radius 52 and
        // width 16 the head's centre is 13.1 further on and its back 12.8 behind that.
        const double end = start + kPi * 0.78;
        const double x = c + radius * std::cos(end);
        const double y = c + radius * std::sin(end);
        // The direction of travel at the head, a quarter turn ahead of the radius. The tip lies
        // 1.4 widths along it; the other corners, turned 2.3 either way, fall 0.8 widths behind
        // and 0.9 to the side.
        const double t = end + kPi / 2;
        cairo_move_to(cr, x + width * 1.4 * std::cos(t), y + width * 1.4 * std::sin(t));
        cairo_line_to(cr, x + width * 1.2 * std::cos(t + 2.3), y + width * 1.2 * std::sin(t + 2.3));
        cairo_line_to(cr, x + width * 1.2 * std::cos(t - 2.3), y + width * 1.2 * std::sin(t - 2.3));
        cairo_close_path(cr);
        cairo_fill(cr);
    }
}

// The shuffle arrows in deep jade with an ivory rim; the new look is flat white arrows on an orange tile.
Canvas ShuffleIcon(bool newLook)
{
    constexpr int kSize = 180;
    Canvas canvas(kSize, kSize);
    cairo_t* cr = canvas.cr();
    const double c = kSize / 2.0;
    if (newLook)
    {
        NewLookTile(cr, kSize, Rgb::Hex(0xffb45a), Rgb::Hex(0xe0661c));
        ShuffleArrows(cr, c, 42, 15, kWhite);
        return canvas;
    }
    // The wider ivory arrows must go underneath: along the arcs they leave a rim of (26 - 16) / 2
    // = 5 on each side of the jade.
    ShuffleArrows(cr, c, 52, 26, Palette::kIvoryLight);
    ShuffleArrows(cr, c, 52, 16, Palette::kJadeDeep);
    return canvas;
}

// A small red video badge with a white play sign: a rewarded ad is ready.
Canvas AdIcon()
{
    constexpr int kWidth = 76;
    constexpr int kHeight = 56;
    Canvas canvas(kWidth, kHeight);
    cairo_t* cr = canvas.cr();
    RoundedRect(cr, 3, 3, kWidth - 6, kHeight - 6, 14);
    SetLinear(cr, 0, 3, 0, kHeight - 3, Rgb::Hex(0xff7a5c), Palette::kAccentRed);
    FillWithRim(cr, kWhite, 3);
    // Runs from 9 left to 14 right of the centre because a triangle's weight sits near its flat
    // side: (-9 - 9 + 14) / 3 puts it just 1.3 left of the middle.
    cairo_move_to(cr, kWidth / 2.0 - 9, kHeight / 2.0 - 13);
    cairo_line_to(cr, kWidth / 2.0 + 14, kHeight / 2.0);
    cairo_line_to(cr, kWidth / 2.0 - 9, kHeight / 2.0 + 13);
    cairo_close_path(cr);
    SetColor(cr, kWhite);
    cairo_fill(cr);
    return canvas;
}

void SmallTile(cairo_t* cr, double x, double y, const Rgb& mark)
{
    IvoryTile(cr, x, y, 52, 66, 10, 6, 8, 2);
    // Half of 52 and half of 66, so the ring is centred on the tile.
    Circle(cr, x + 26, y + 33, 13);
    StrokeIn(cr, mark, 6);
}

// Three tiles leaning on each other: the tiles still on the board.
Canvas TilesIcon()
{
    constexpr int kWidth = 150;
    constexpr int kHeight = 110;
    Canvas canvas(kWidth, kHeight);
    cairo_t* cr = canvas.cr();
    SmallTile(cr, 10, 26, Palette::kDotBlue);
    SmallTile(cr, 84, 26, Palette::kDotGreen);
    // Drawn last and 18 higher, overlapping each neighbour by 15, so it stands in front.
    SmallTile(cr, 47, 8, Palette::kDotRed);
    return canvas;
}

} // namespace

// Adds 18 pictures after whatever the list already holds, in a fixed order.
void DialogArt::Draw(std::vector<UiPicture>& out)
{
    out.push_back({"dialog_card", Card(), 72});
    out.push_back({"dialog_ribbon", Ribbon(), 56});
    out.push_back({"dialog_inset", Inset(), 44});
    out.push_back({"rate_star_normal", Star(false)});
    out.push_back({"rate_star_select", Star(true)});
    for (int stars = 1; stars <= 5; ++stars)
        out.push_back({"rate_face_" + std::to_string(stars), Face(stars)});
    out.push_back({"prop_bg_hint", PropBackdrop(Palette::kGoldGlow, Rgb::Hex(0xf4c24a))});
    out.push_back({"prop_bg_shuffle", PropBackdrop(Palette::kHintGlow, Palette::kJadeLight)});
    out.push_back({"prop_hint", HintIcon(false)});
    out.push_back({"prop_hint_new", HintIcon(true)});
    out.push_back({"prop_shuffle", ShuffleIcon(false)});
    out.push_back({"prop_shuffle_new", ShuffleIcon(true)});
    out.push_back({"ad_icon", AdIcon()});
    out.push_back({"tiles_icon", TilesIcon()});
}

} // namespace ArtGen
