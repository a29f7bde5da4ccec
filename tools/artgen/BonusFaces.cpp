/*
 * Paints the flower and meditation faces in layers: Family makes the canvas with its tinted disc,
 * one drawing function adds the picture, and Number puts the digit on top. The drawing functions
 * work in fixed picture coordinates with y pointing down and share nothing but the context they
 * are given. Only the lotus is rendered from an SVG and can report a failure.
 */
#include "BonusFaces.h"

#include "Palette.h"
#include "TileArt.h"

#include <cmath>
#include <numbers>
#include <string>

namespace ArtGen
{

namespace
{

using namespace Palette;

constexpr double kPi = std::numbers::pi;

const Rgb kLeaf = Rgb::Hex(0x2f8a4a);
const Rgb kLeafDark = Rgb::Hex(0x1a5c30);
const Rgb kBranch = Rgb::Hex(0x6b4226);

// Draws the leaf along the x axis from its stem at (0, 0) and lets the rotation point it. The
// curve reaches three quarters of its control offset, so a width of 10 bulges 7.5 to each side.
void Leaf(cairo_t* cr, double x, double y, double length, double angle, double width)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, length * 0.3, -width, length * 0.7, -width, length, 0);
    cairo_curve_to(cr, length * 0.7, width, length * 0.3, width, 0, 0);
    // Set while the rotation is in force: cairo ties a gradient to the coordinates of that moment,
    // so the shading turns with the leaf.
    SetLinear(cr, 0, -width, 0, width, kLeaf, kLeafDark);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Petal centres lie at 0.55 r with a radius of 0.5 r, so five petals overlap and the flower
// reaches 1.05 r: 35.7 for r = 34. As y points down, a turn of -pi / 2 puts the first petal on
// top.
void Blossom(cairo_t* cr, double cx, double cy, double r, const Rgb& petal, int petals, double turn)
{
    for (int i = 0; i < petals; ++i)
    {
        const double a = turn + i * 2 * kPi / petals;
        Circle(cr, cx + std::cos(a) * r * 0.55, cy + std::sin(a) * r * 0.55, r * 0.5);
        SetColor(cr, petal);
        cairo_fill_preserve(cr);
        SetColor(cr, petal.Mix(Rgb{0.4, 0, 0.1}, 0.35));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    Circle(cr, cx, cy, r * 0.28);
    SetColor(cr, Rgb::Hex(0xf6c843));
    cairo_fill(cr);
}

void Plum(cairo_t* cr)
{
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColor(cr, kBranch);
    cairo_set_line_width(cr, 11);
    cairo_move_to(cr, 28, 226);
    cairo_curve_to(cr, 70, 180, 90, 130, 160, 70);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 6);
    cairo_move_to(cr, 92, 150);
    cairo_curve_to(cr, 60, 120, 50, 90, 52, 62);
    cairo_stroke(cr);
    const Rgb pink = Rgb::Hex(0xef7fa5);
    Blossom(cr, 150, 78, 34, pink, 5, -kPi / 2);
    Blossom(cr, 56, 70, 28, pink, 5, -kPi / 3);
    Blossom(cr, 108, 138, 30, pink, 5, 0.2);
    Circle(cr, 70, 192, 9);
    SetColor(cr, pink);
    cairo_fill(cr);
}

// The leaves fan out from one root below the flower. The first, 190 long and leaning 0.55 left of
// upright, ends near (1, 68), just inside the picture.
void Orchid(cairo_t* cr)
{
    Leaf(cr, 100, 230, 190, -kPi / 2 - 0.55, 10);
    Leaf(cr, 100, 230, 170, -kPi / 2 + 0.6, 9);
    Leaf(cr, 100, 230, 120, -kPi / 2 + 0.15, 8);
    const Rgb purple = Rgb::Hex(0x9a5bd0);
    const Rgb deep = Rgb::Hex(0x5d2a8c);
    const double cx = 104;
    const double cy = 96;
    for (int i = 0; i < 5; ++i)
    {
        const double a = -kPi / 2 + i * 2 * kPi / 5;
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, a);
        // Squashes the circle into a petal reaching from 2 to 66 out from the centre and 14.4 to
        // each side. The path outlives cairo_restore, and stroking after it keeps the outline an
        // even 2 wide.
        cairo_scale(cr, 1, 0.45);
        Circle(cr, 34, 0, 32);
        cairo_restore(cr);
        SetLinear(cr, cx, cy - 60, cx, cy + 60, purple.Mix(Rgb{1, 1, 1}, 0.35), purple);
        cairo_fill_preserve(cr);
        SetColor(cr, deep);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    Circle(cr, cx, cy + 6, 12);
    SetColor(cr, Rgb::Hex(0xf6c843));
    cairo_fill(cr);
    Circle(cr, cx, cy + 10, 6);
    SetColor(cr, kAccentRed);
    cairo_fill(cr);
}

void Chrysanthemum(cairo_t* cr)
{
    SetColor(cr, kLeafDark);
    cairo_set_line_width(cr, 6);
    cairo_move_to(cr, 100, 236);
    cairo_curve_to(cr, 96, 190, 104, 160, 100, 120);
    cairo_stroke(cr);
    Leaf(cr, 98, 200, 60, -kPi + 0.5, 14);
    Leaf(cr, 101, 180, 60, -0.4, 14);
    const double cx = 100;
    const double cy = 98;
    const Rgb outer = Rgb::Hex(0xe8901a);
    const Rgb inner = Rgb::Hex(0xf7c640);
    // The long ring goes first so that the short one lies on it: petals end 70 from the centre in
    // ring 0 and 48 in ring 1. The 0.1 turn keeps their first petals from lining up.
    for (int ring = 0; ring < 2; ++ring)
    {
        const int petals = ring == 0 ? 22 : 16;
        const double length = ring == 0 ? 64 : 42;
        for (int i = 0; i < petals; ++i)
        {
            const double a = i * 2 * kPi / petals + ring * 0.1;
            cairo_save(cr);
            cairo_translate(cr, cx, cy);
            cairo_rotate(cr, a);
            RoundedRect(cr, 6, -6, length, 12, 6);
            cairo_restore(cr);
            SetColor(cr, ring == 0 ? outer : inner);
            cairo_fill_preserve(cr);
            SetColor(cr, Rgb::Hex(0x9a5410));
            cairo_set_line_width(cr, 1.2);
            cairo_stroke(cr);
        }
    }
    Circle(cr, cx, cy, 14);
    SetColor(cr, Rgb::Hex(0xb0661a));
    cairo_fill(cr);
}

void Peony(cairo_t* cr)
{
    Leaf(cr, 100, 200, 78, -kPi + 0.35, 20);
    Leaf(cr, 100, 200, 78, -0.35, 20);
    Leaf(cr, 100, 205, 50, kPi / 2, 12);
    const double cx = 100;
    const double cy = 112;
    const Rgb petal = Rgb::Hex(0xd8344f);
    const Rgb light = Rgb::Hex(0xf58aa0);
    for (int ring = 0; ring < 3; ++ring)
    {
        // Radii of 70, 50 and 30 with 8, 6 and 4 petals, each ring lighter and on top of the last.
        // Offset and petal radius are both 0.45 r across, so the outermost ring spreads 63 to each
        // side.
        const double r = 70 - ring * 20;
        const int petals = 8 - ring * 2;
        for (int i = 0; i < petals; ++i)
        {
            const double a = i * 2 * kPi / petals + ring * 0.4;
            Circle(cr, cx + std::cos(a) * r * 0.45, cy + std::sin(a) * r * 0.4, r * 0.45);
            SetColor(cr, petal.Mix(light, ring * 0.35));
            cairo_fill_preserve(cr);
            SetColor(cr, Rgb::Hex(0x8a1428));
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
        }
    }
    Circle(cr, cx, cy, 9);
    SetColor(cr, Rgb::Hex(0xf6c843));
    cairo_fill(cr);
}

void Stones(cairo_t* cr)
{
    SetColor(cr, Rgb::Hex(0x2a6fa8));
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 24, 222);
    cairo_line_to(cr, 176, 222);
    cairo_stroke(cr);
    // Listed from the bottom up, so each stone is drawn over the one below. The first ends at 196
    // + 26 = 222, right on the line.
    const struct
    {
        double cy, rx, ry;
    } stones[] = {{196, 72, 26}, {150, 56, 22}, {112, 42, 18}, {80, 28, 14}};
    for (int i = 0; i < 4; ++i)
    {
        cairo_save(cr);
        cairo_translate(cr, 100 + (i % 2 ? 4 : -3), stones[i].cy);
        cairo_scale(cr, stones[i].rx, stones[i].ry);
        Circle(cr, 0, 0, 1);
        cairo_restore(cr);
        const Rgb top = Rgb::Hex(0x9fb3c4).Mix(Rgb::Hex(0xdbe6ee), i * 0.2);
        SetLinear(cr, 0, stones[i].cy - stones[i].ry, 0, stones[i].cy + stones[i].ry, top, Rgb::Hex(0x4d6275));
        cairo_fill(cr);
    }
    // A leaf resting on the top stone.
    Leaf(cr, 104, 62, 44, -0.5, 10);
}

void Enso(cairo_t* cr)
{
    // The brush circle: a ring that thickens and thins as a brush stroke does, left open at the top.
    const double cx = 100;
    const double cy = 122;
    // Enough discs to read as one stroke: a step moves about 3.5 while the thinnest disc is 8
    // wide.
    const int steps = 120;
    for (int i = 0; i < steps; ++i)
    {
        const double t = static_cast<double>(i) / steps;
        // Starts 0.35 right of the top and stops 0.25 short of it on the other side, which leaves
        // the opening.
        const double a = -kPi / 2 + 0.35 + t * (2 * kPi - 0.6);
        // 8 at both ends and about 19.9 halfway: 8 + 14 * 1 * 0.85. The last factor moves the
        // thickest part towards the start.
        const double width = 8 + 14 * std::sin(t * kPi) * (1 - 0.3 * t);
        Circle(cr, cx + std::cos(a) * 70, cy + std::sin(a) * 76, width / 2);
        SetColor(cr, Rgb::Hex(0x1f2b3f), 0.9);
        cairo_fill(cr);
    }
    // A red seal and a rising sun inside.
    Circle(cr, cx, cy + 6, 22);
    SetColor(cr, Rgb::Hex(0xe0a526));
    cairo_fill(cr);
    RoundedRect(cr, 150, 206, 26, 26, 3);
    SetColor(cr, kAccentRed);
    cairo_fill(cr);
}

void TeaBowl(cairo_t* cr)
{
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColor(cr, Rgb::Hex(0x8aa9bf));
    cairo_set_line_width(cr, 5);
    for (int i = 0; i < 3; ++i)
    {
        const double x = 70 + i * 30;
        cairo_move_to(cr, x, 120);
        cairo_curve_to(cr, x - 16, 96, x + 16, 80, x, 52);
    }
    cairo_stroke(cr);
    // Bowl: a rounded cup in celadon with a dark rim, on a small foot.
    cairo_move_to(cr, 30, 136);
    cairo_curve_to(cr, 34, 200, 166, 200, 170, 136);
    cairo_close_path(cr);
    SetLinear(cr, 30, 0, 170, 0, Rgb::Hex(0x2f8f78), Rgb::Hex(0x8fd6bd));
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, 100, 136);
    // The half-width of 70 spans 30 to 170, the same ends as the bowl's flat top, so the rim
    // covers that edge.
    cairo_scale(cr, 70, 12);
    Circle(cr, 0, 0, 1);
    cairo_restore(cr);
    SetColor(cr, Rgb::Hex(0x6b4226));
    cairo_fill(cr);
    RoundedRect(cr, 74, 188, 52, 16, 5);
    SetColor(cr, Rgb::Hex(0x1f6b5a));
    cairo_fill(cr);
}

} // namespace

Canvas BonusFaces::Family(const Rgb& disc) const
{
    Canvas face(TileArt::kPictureWidth, TileArt::kPictureHeight);
    Circle(face.cr(), 100, 128, 92);
    SetColor(face.cr(), disc, 0.55);
    cairo_fill(face.cr());
    return face;
}

void BonusFaces::Number(cairo_t* cr, const Rgb& ink, int number) const
{
    m_Fonts.TextPath(cr, FontKind::LatinBold, std::to_string(number), 16, 18, 32);
    SetColor(cr, ink);
    cairo_fill(cr);
}

Canvas BonusFaces::Flower(int number) const
{
    Canvas face = Family(Rgb::Hex(0xf9d3dc));
    cairo_t* cr = face.cr();
    // A number outside 1 to 3 gives the peony but still prints its own value.
    switch (number)
    {
    case 1:
        Plum(cr);
        break;
    case 2:
        Orchid(cr);
        break;
    case 3:
        Chrysanthemum(cr);
        break;
    default:
        Peony(cr);
        break;
    }
    Number(cr, kAccentRed, number);
    return face;
}

Canvas BonusFaces::Meditation(int number, bool& ok) const
{
    Canvas face = Family(Rgb::Hex(0xc9ece6));
    cairo_t* cr = face.cr();
    switch (number)
    {
    case 1:
        // Render stands before && so that the lotus is drawn even when ok is already false. This
        // function can turn ok false but never true, so the caller must set it first.
        ok = m_Svg.Render(cr, "lotus", 0, 0, face.width(), face.height()) && ok;
        break;
    case 2:
        Stones(cr);
        break;
    case 3:
        Enso(cr);
        break;
    default:
        TeaBowl(cr);
        break;
    }
    Number(cr, kFrameBlue, number);
    return face;
}

} // namespace ArtGen
