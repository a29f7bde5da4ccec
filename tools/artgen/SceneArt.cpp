/*
 * Paints twelve full-screen pictures and saves each as a PNG. WriteAll shares the scene numbers
 * out among four threads, and PaintScene gives each scene its own canvas and seeded brush, runs
 * the recipe at that index, darkens the board area and writes the file. Recipes work from back to
 * front: sky and glow first, then blurred distant layers made with Soft, then sharp shapes drawn
 * straight on the canvas, since later paint covers earlier. Random placement comes from the
 * brush's one number sequence, so adding, removing or moving a draw changes whatever is placed
 * after it in that scene.
 */
#include "SceneArt.h"

#include "SceneBrush.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

namespace ArtGen
{

namespace
{

constexpr double kPi = std::numbers::pi;
constexpr double kW = SceneArt::kWidth;
constexpr double kH = SceneArt::kHeight;

Rgb Hex(uint32_t rgb)
{
    return Rgb::Hex(rgb);
}

// Short strokes of light on water between y0 and y1.
void Ripples(SceneBrush& b, double y0, double y1, int count, const Rgb& color, double alpha)
{
    cairo_t* cr = b.cr();
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < count; ++i)
    {
        const double y = b.Between(y0, y1);
        // Runs from 0 at y0 to 1 at y1, so y1 must differ from y0. Nearer strokes are longer and
        // thicker: halfway down, the length is multiplied by 1.5 and the line is 3.5 wide.
        const double depth = (y - y0) / (y1 - y0);
        const double x = b.Between(0, kW);
        const double length = b.Between(30, 90) * (1 + depth);
        cairo_move_to(cr, x - length / 2, y);
        cairo_line_to(cr, x + length / 2, y);
        SetColor(cr, color, alpha * b.Between(0.5, 1.0));
        cairo_set_line_width(cr, 2 + 3 * depth);
        cairo_stroke(cr);
    }
}

// A bamboo cane from the bottom up, with nodes and a few leaves.
void Cane(SceneBrush& b, cairo_t* cr, double x, double width, const Rgb& color, double lean)
{
    // Both ends lie outside the picture, here and 10 below the bottom edge, so no cut end shows
    // even when the cane leans. The lean moves only the top; the foot stays at x.
    const double top = -60;
    cairo_move_to(cr, x - width / 2, kH + 10);
    cairo_line_to(cr, x - width / 2 + lean, top);
    cairo_line_to(cr, x + width / 2 + lean, top);
    cairo_line_to(cr, x + width / 2, kH + 10);
    cairo_close_path(cr);
    SetColor(cr, color);
    cairo_fill(cr);
    // The step is drawn anew for each node, which keeps the joints unevenly spaced.
    for (double y = b.Between(40, 200); y < kH; y += b.Between(170, 240))
    {
        // Sideways shift of the leaning cane at height y: the full lean at the top, none at the
        // foot. With lean 30 and y 930 it is 30 * (1 - 990 / 1980) = 15, so rings and leaves sit
        // on the slanted stem.
        const double at = lean * (1 - (y - top) / (kH - top));
        cairo_rectangle(cr, x - width / 2 - 3 + at, y, width + 6, width * 0.18 + 3);
        SetColor(cr, color.Mix(Rgb{0, 0, 0}, 0.3));
        cairo_fill(cr);
        // A little under half the nodes get a leaf, on a random side. Its two curves start and end
        // at the node, with the tip 170 out and 30 down.
        if (b.Next() < 0.45)
        {
            const double dir = b.Next() < 0.5 ? -1 : 1;
            cairo_move_to(cr, x + at, y);
            cairo_curve_to(cr, x + at + dir * 60, y - 40, x + at + dir * 130, y - 20, x + at + dir * 170, y + 30);
            cairo_curve_to(cr, x + at + dir * 120, y + 10, x + at + dir * 60, y + 10, x + at, y);
            SetColor(cr, color);
            cairo_fill(cr);
        }
    }
}

// Three ranks of canes give the depth: pale and heavily blurred, mid-green and less blurred, then
// four dark ones left sharp. The mist is painted before the last rank, so it veils the far canes
// and leaves the near ones clear.
void BambooGrove(SceneBrush& b)
{
    b.Sky(Hex(0xd9f0d2), Hex(0x7fbf8a), Hex(0x1f5a3a), 0.45);
    b.Glow(kW * 0.7, kH * 0.12, 700, Hex(0xfff6d0), 0.55);
    b.Soft(24, 0.55,
           [&](cairo_t* cr)
           {
               for (int i = 0; i < 14; ++i)
                   Cane(b, cr, b.Between(0, kW), b.Between(16, 26), Hex(0x9fd3a4), b.Between(-30, 30));
           });
    b.Soft(9, 0.85,
           [&](cairo_t* cr)
           {
               for (int i = 0; i < 9; ++i)
                   Cane(b, cr, b.Between(0, kW), b.Between(28, 40), Hex(0x4f9a63), b.Between(-40, 40));
           });
    b.Mist(kH * 0.78, 500, Hex(0xe6f5dc), 0.35);
    // The near canes have fixed places by the two sides, which keeps the middle of the picture
    // open.
    Cane(b, b.cr(), 60, 70, Hex(0x1d4b2f), 30);
    Cane(b, b.cr(), 170, 46, Hex(0x24593a), -20);
    Cane(b, b.cr(), kW - 80, 76, Hex(0x1d4b2f), -34);
    Cane(b, b.cr(), kW - 200, 44, Hex(0x24593a), 24);
}

// A rounded standing stone in jade, lit from the upper left.
void JadeStone(cairo_t* cr, double x, double baseY, double w, double h)
{
    // baseY is the foot of the stone and h is measured upwards from it. The control points at 0.6
    // of the width make the sides bulge past the base.
    cairo_move_to(cr, x - w / 2, baseY);
    cairo_curve_to(cr, x - w * 0.6, baseY - h * 0.6, x - w * 0.3, baseY - h, x, baseY - h);
    cairo_curve_to(cr, x + w * 0.4, baseY - h, x + w * 0.6, baseY - h * 0.5, x + w / 2, baseY);
    cairo_close_path(cr);
    SetLinear(cr, x - w / 2, baseY - h, x + w / 2, baseY, Hex(0x9fe6c8), Hex(0x1f6b55));
    cairo_fill(cr);
}

// The sky, glow and blurred hills must be painted before the wall, because the gate is a real hole
// in it that shows what is already there.
void JadeGarden(SceneBrush& b)
{
    b.Sky(Hex(0xd6f1e8), Hex(0x8ccbb8), Hex(0x2c6f62), 0.5);
    b.Glow(kW * 0.5, kH * 0.5, 420, Hex(0xf4fff6), 0.6);
    b.Soft(18, 0.8, [&](cairo_t*) { b.Ridge(kH * 0.5, 70, 0.55, Hex(0x9fcfbf)); });
    cairo_t* cr = b.cr();
    // The garden wall with its round moon gate, the hills seen through it.
    cairo_save(cr);
    cairo_rectangle(cr, 0, kH * 0.42, kW, kH * 0.26);
    Circle(cr, kW / 2, kH * 0.56, 210);
    // The gate circle spans about 865 to 1285 and the wall about 806 to 1306, so the circle lies
    // wholly inside. Even-odd counts the overlap twice and leaves it out, whatever direction the
    // two outlines run in.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(cr);
    SetLinear(cr, 0, kH * 0.42, 0, kH * 0.68, Hex(0xe8efe6), Hex(0xb9c9bd));
    cairo_paint(cr);
    // Ends the clip and the even-odd rule together. Without it the coping, pond and stones would
    // be cut to the wall's shape.
    cairo_restore(cr);
    // The coping covers about 778 to 814 and so hides the wall's top edge at 806.
    cairo_rectangle(cr, -20, kH * 0.405, kW + 40, 36);
    SetColor(cr, Hex(0x2b5f55));
    cairo_fill(cr);
    Circle(cr, kW / 2, kH * 0.56, 210);
    SetColor(cr, Hex(0x2b5f55));
    // The stroke is centred on the outline, so 9 of its 18 pixels fall on each side and cover the
    // cut edge of the gate.
    cairo_set_line_width(cr, 18);
    cairo_stroke(cr);
    // The pond with lily pads, and jade stones along its edge.
    cairo_rectangle(cr, 0, kH * 0.68, kW, kH * 0.32);
    SetLinear(cr, 0, kH * 0.68, 0, kH, Hex(0x3f9a88), Hex(0x0f3b38));
    cairo_fill(cr);
    Ripples(b, kH * 0.7, kH, 40, Hex(0xe8fbff), 0.3);
    for (int i = 0; i < 10; ++i)
    {
        const double x = b.Between(0, kW);
        const double y = b.Between(kH * 0.74, kH * 0.98);
        // Pads grow towards the viewer, from radius 40 at the far limit to 100 at the near one;
        // halfway between they have 70.
        const double r = 40 + 60 * (y - kH * 0.74) / (kH * 0.24);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, r, r * 0.4);
        cairo_move_to(cr, 0, 0);
        // The arc stops 0.4 radians short of a full turn, and the lines to the centre make that
        // gap the pad's notch. Points are transformed as they are added, so the flattened shape
        // survives the restore before the fill.
        cairo_arc(cr, 0, 0, 1, 0.35, 2 * kPi - 0.05);
        cairo_close_path(cr);
        cairo_restore(cr);
        SetColor(cr, Hex(0x2f7d4f));
        cairo_fill(cr);
    }
    // The stones come last and stand a little below the pond's edge at 0.68 of the height, so they
    // overlap the waterline.
    JadeStone(cr, 90, kH * 0.72, 220, 300);
    JadeStone(cr, 250, kH * 0.7, 130, 170);
    JadeStone(cr, kW - 120, kH * 0.73, 240, 360);
    JadeStone(cr, kW - 300, kH * 0.7, 110, 130);
}

// The halo goes through the brush and the body through cr, so cr must be the brush's current
// context: the layer's inside Soft, otherwise b.cr(). The halo comes first to lie behind the body.
void Lantern(SceneBrush& b, cairo_t* cr, double x, double y, double size)
{
    b.Glow(x, y, size * 3.2, Hex(0xffb347), 0.5);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, size * 0.8, size);
    Circle(cr, 0, 0, 1);
    cairo_restore(cr);
    // Created after the restore, so the gradient is a true circle although the body is only 0.8 as
    // wide as high. The darkest red is thus reached at the top and bottom, not at the sides. The
    // context keeps its own reference to the pattern, which is why it can be destroyed after the
    // fill.
    cairo_pattern_t* body = cairo_pattern_create_radial(x, y, 0, x, y, size);
    cairo_pattern_add_color_stop_rgb(body, 0, 1.0, 0.85, 0.45);
    cairo_pattern_add_color_stop_rgb(body, 1, 0.85, 0.25, 0.12);
    cairo_set_source(cr, body);
    cairo_fill(cr);
    cairo_pattern_destroy(body);
    // The two caps are centred on the body's ends: the upper one runs from 1.08 to 0.92 of the
    // size above the centre, the lower one mirrors it.
    cairo_rectangle(cr, x - size * 0.35, y - size * 1.08, size * 0.7, size * 0.16);
    cairo_rectangle(cr, x - size * 0.35, y + size * 0.92, size * 0.7, size * 0.16);
    SetColor(cr, Hex(0x5a1f12));
    cairo_fill(cr);
}

// Forty small blurred lanterns read as distant, nine larger sharp ones as near. The roofs are
// painted afterwards and hide the lanterns that hang too low.
void LanternNight(SceneBrush& b)
{
    b.Sky(Hex(0x0c0f2e), Hex(0x2a1d4e), Hex(0x4a2a48), 0.6);
    b.Stars(120, 0, kH * 0.5, 2.2);
    b.Soft(10, 0.8,
           [&](cairo_t* cr)
           {
               for (int i = 0; i < 40; ++i)
                   Lantern(b, cr, b.Between(0, kW), b.Between(kH * 0.08, kH * 0.8), b.Between(10, 22));
           });
    for (int i = 0; i < 9; ++i)
        Lantern(b, b.cr(), b.Between(60, kW - 60), b.Between(kH * 0.06, kH * 0.86), b.Between(26, 44));
    // Rooftops with upturned eaves along the bottom.
    cairo_t* cr = b.cr();
    // Each roof is 420 wide but they start only 300 apart, so neighbours overlap by 120 and no sky
    // shows between them. The row runs from -80 to 1240, past both sides, and odd roofs sit 50
    // lower.
    for (int i = 0; i < 4; ++i)
    {
        const double x = i * 300 - 40;
        const double y = kH * 0.86 + (i % 2) * 50;
        cairo_move_to(cr, x - 40, y);
        cairo_curve_to(cr, x + 40, y - 10, x + 110, y - 80, x + 170, y - 110);
        cairo_curve_to(cr, x + 230, y - 80, x + 300, y - 10, x + 380, y);
        cairo_line_to(cr, x + 380, kH);
        cairo_line_to(cr, x - 40, kH);
        cairo_close_path(cr);
        SetColor(cr, Hex(0x120c1f));
        cairo_fill(cr);
    }
}

void MistyMountains(SceneBrush& b)
{
    b.Sky(Hex(0xeef2f5), Hex(0xbfcfdc), Hex(0x5b7489), 0.55);
    b.Glow(kW * 0.3, kH * 0.16, 380, Hex(0xfffaf0), 0.7);
    const Rgb far = Hex(0xa7bccd);
    const Rgb near = Hex(0x23384b);
    for (int i = 0; i < 5; ++i)
    {
        const double t = i / 4.0;
        const double baseY = kH * (0.34 + 0.13 * i);
        b.Soft(static_cast<int>(18 - 14 * t), 1.0,
               [&](cairo_t*) { b.Ridge(baseY, 200 - 80 * t, 0.6 - 0.08 * t, far.Mix(near, t)); });
        // Mist follows each ridge so that the next one rises out of it. It thins from 0.5 to 0.22,
        // leaving the nearest ridge the clearest.
        b.Mist(baseY + 90, 240, Hex(0xf2f6f8), 0.5 - 0.07 * i);
    }
}

// Five petals fan out from the foot at (x, y), from -0.76 to 0.76 radians. Each is filled by
// itself, so the later petals overlap the earlier ones visibly.
void LotusFlower(cairo_t* cr, double x, double y, double size)
{
    for (int i = -2; i <= 2; ++i)
    {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, i * 0.38);
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, -size * 0.45, -size * 0.5, -size * 0.2, -size, 0, -size * 1.15);
        cairo_curve_to(cr, size * 0.2, -size, size * 0.45, -size * 0.5, 0, 0);
        cairo_restore(cr);
        // Set after the rotation is undone, so the light falls from straight above on all the
        // petals instead of turning with them.
        SetLinear(cr, x, y - size, x, y, Hex(0xffe3ee), Hex(0xe2588c));
        cairo_fill(cr);
    }
}

void LotusPond(SceneBrush& b)
{
    b.Sky(Hex(0xfde3d6), Hex(0xf3b9b9), Hex(0x5aa39a), 0.32);
    b.Glow(kW * 0.5, kH * 0.2, 520, Hex(0xfff1c9), 0.6);
    b.Soft(14, 0.7, [&](cairo_t*) { b.Ridge(kH * 0.34, 50, 0.5, Hex(0x9fb9b0)); });
    cairo_t* cr = b.cr();
    // The rectangle runs past the bottom edge, where the canvas cuts it off.
    cairo_rectangle(cr, 0, kH * 0.36, kW, kH);
    SetLinear(cr, 0, kH * 0.36, 0, kH, Hex(0x7fc4bb), Hex(0x0f3f44));
    cairo_fill(cr);
    for (int i = 0; i < 26; ++i)
    {
        const double y = b.Between(kH * 0.4, kH * 0.98);
        // Size and colour both follow this depth: a pad at 0.7 of the height has depth 0.5, radius
        // 75 and a green halfway to the dark one.
        const double depth = (y - kH * 0.4) / (kH * 0.6);
        const double x = b.Between(-40, kW + 40);
        const double r = 30 + 90 * depth;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, r, r * 0.38);
        cairo_move_to(cr, 0, 0);
        cairo_arc(cr, 0, 0, 1, 0.3, 2 * kPi);
        cairo_close_path(cr);
        cairo_restore(cr);
        SetColor(cr, Hex(0x2f7d4f).Mix(Hex(0x174a33), depth));
        cairo_fill(cr);
        // Seven of the 26 pads carry a flower, scaled to the pad. Pads are not sorted by depth, so
        // a later one may cover an earlier flower.
        if (i % 4 == 0)
            LotusFlower(cr, x, y - r * 0.1, r * 0.7);
    }
    // Painted last so that the light also crosses the pads.
    Ripples(b, kH * 0.38, kH, 60, Hex(0xe8fbff), 0.3);
}

// A cluster of small five-petalled blossoms around (x, y).
void BlossomCluster(SceneBrush& b, double x, double y, double spread, int count)
{
    const Rgb pinks[] = {Hex(0xf7a8c4), Hex(0xfbc8d8), Hex(0xf28db0), Hex(0xffe0ea)};
    cairo_t* cr = b.cr();
    for (int i = 0; i < count; ++i)
    {
        const double cx = x + b.Between(-spread, spread);
        // The range reaches further up than down, so the blossoms gather mostly above the given
        // point.
        const double cy = y + b.Between(-spread, spread * 0.7);
        const double r = b.Between(9, 16);
        const Rgb& petal = pinks[i % 4];
        for (int k = 0; k < 5; ++k)
        {
            // Petals are 72 degrees apart. Adding i radians turns each blossom differently without
            // using up another random number.
            const double a = k * 2 * kPi / 5 + i;
            // Neighbouring petal centres are about 0.7 r apart and each petal is 1.1 r across, so
            // they overlap. One fill under the default winding rule merges them into a solid
            // flower.
            Circle(cr, cx + std::cos(a) * r * 0.6, cy + std::sin(a) * r * 0.6, r * 0.55);
        }
        SetColor(cr, petal);
        cairo_fill(cr);
        Circle(cr, cx, cy, r * 0.25);
        SetColor(cr, Hex(0xc2416e));
        cairo_fill(cr);
    }
}

void CherryBlossoms(SceneBrush& b)
{
    b.Sky(Hex(0xfdeef4), Hex(0xd9a3bd), Hex(0x6d4a78), 0.5);
    b.Glow(kW * 0.5, kH * 0.35, 500, Hex(0xfff6f0), 0.5);
    // Far trees: pink canopies along a soft hill.
    b.Soft(16, 0.8,
           [&](cairo_t* cr)
           {
               b.Ridge(kH * 0.7, 60, 0.5, Hex(0xb58aa6));
               for (int i = 0; i < 22; ++i)
               {
                   // The canopies straddle the hill's base line closely enough to read as one row
                   // of trees.
                   Circle(cr, b.Between(0, kW), kH * 0.68 + b.Between(-30, 30), b.Between(50, 90));
                   SetColor(cr, Hex(0xf0b3c8), 0.9);
                   cairo_fill(cr);
               }
           });
    cairo_t* cr = b.cr();
    // Branches reaching in from both upper corners, heavy with blossom.
    auto branch = [&](double x0, double y0, double dir)
    {
        // Each piece of a branch is stroked separately, so the round caps are what close the
        // joints between pieces of different width.
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        double x = x0;
        double y = y0;
        double width = 44;
        // Nodes are collected first so that the blossoms can be painted over the finished wood,
        // and so that their fills do not disturb the branch path.
        std::vector<std::pair<double, double>> nodes;
        cairo_move_to(cr, x, y);
        // Seven steps of 60 to 100 carry the branch 420 to 700 inwards while it sinks. The width
        // shrinks by a fifth each time, from 44 to about 11.5 in the last piece.
        for (int i = 0; i < 7; ++i)
        {
            const double nx = x + dir * b.Between(60, 100);
            const double ny = y + b.Between(20, 70);
            cairo_line_to(cr, nx, ny);
            SetColor(cr, Hex(0x3b2430));
            cairo_set_line_width(cr, width);
            cairo_stroke(cr);
            // A twig off each node.
            cairo_move_to(cr, nx, ny);
            cairo_line_to(cr, nx + dir * b.Between(20, 60), ny + b.Between(-70, -20));
            cairo_set_line_width(cr, width * 0.35);
            cairo_stroke(cr);
            nodes.push_back({nx, ny});
            // Stroking clears the path, so the next piece has to be started again from this node.
            cairo_move_to(cr, nx, ny);
            x = nx;
            y = ny;
            width *= 0.8;
        }
        // The loop ends with a move to a piece that is not drawn; dropping it lets the blossoms
        // start from an empty path.
        cairo_new_path(cr);
        for (const auto& [nx, ny] : nodes)
            BlossomCluster(b, nx, ny - 10, 55, 9);
    };
    branch(-20, 50, 1);
    branch(kW + 20, 180, -1);
    for (int i = 0; i < 60; ++i)
    {
        const double x = b.Between(0, kW);
        const double y = b.Between(0, kH);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        // Half a turn covers all directions, as an ellipse looks the same turned by 180 degrees.
        // The scale must follow the rotation, or the petals would be skewed.
        cairo_rotate(cr, b.Between(0, kPi));
        cairo_scale(cr, b.Between(7, 12), b.Between(4, 7));
        Circle(cr, 0, 0, 1);
        cairo_restore(cr);
        SetColor(cr, Hex(0xffc6d8), b.Between(0.5, 0.9));
        cairo_fill(cr);
    }
}

// A two-tiered roof house seen side on, with lit windows.
void House(cairo_t* cr, double x, double y, double w, const Rgb& wall, const Rgb& roof, const Rgb& window, int tiers)
{
    // The floor line of the storey being drawn; it starts at the ground and moves up with each
    // tier.
    double top = y;
    for (int t = 0; t < tiers; ++t)
    {
        // Each storey loses 22 percent of the full width: 600, 468 and 336 for a house 600 wide. A
        // sixth tier would make the width negative. Wall height depends on w alone, so the storeys
        // stay equally high.
        const double tw = w * (1 - 0.22 * t);
        const double cx = x + w / 2;
        const double wallH = w * 0.32;
        cairo_rectangle(cr, cx - tw * 0.4, top - wallH, tw * 0.8, wallH);
        SetColor(cr, wall);
        cairo_fill(cr);
        for (int k = 0; k < 3; ++k)
        {
            cairo_rectangle(cr, cx - tw * 0.3 + k * tw * 0.22, top - wallH * 0.75, tw * 0.14, wallH * 0.45);
            SetColor(cr, window);
            cairo_fill(cr);
        }
        const double roofY = top - wallH;
        cairo_move_to(cr, cx - tw * 0.62, roofY + 8);
        cairo_curve_to(cr, cx - tw * 0.4, roofY, cx - tw * 0.25, roofY - w * 0.14, cx, roofY - w * 0.18);
        cairo_curve_to(cr, cx + tw * 0.25, roofY - w * 0.14, cx + tw * 0.4, roofY, cx + tw * 0.62, roofY + 8);
        cairo_close_path(cr);
        SetColor(cr, roof);
        cairo_fill(cr);
        // The next floor starts 0.12 w above the eaves while the roof peaks at 0.18 w. The upper
        // wall, drawn later, covers that peak, so the storeys join without a gap.
        top = roofY - w * 0.12;
    }
}

void TeaHouse(SceneBrush& b)
{
    b.Sky(Hex(0xf7d9a8), Hex(0xd99a6c), Hex(0x4a3030), 0.45);
    b.Glow(kW * 0.25, kH * 0.28, 500, Hex(0xffe6b0), 0.6);
    b.Soft(16, 0.8, [&](cairo_t*) { b.Ridge(kH * 0.5, 90, 0.5, Hex(0xb57a62)); });
    b.Soft(5, 1.0, [&](cairo_t*) { b.Ridge(kH * 0.64, 50, 0.45, Hex(0x6b4438)); });
    // The ground strip begins at the same 0.84 of the height as the house's floor and shares its
    // roof colour, so both merge into one silhouette.
    House(b.cr(), kW * 0.52, kH * 0.84, 460, Hex(0x3a2220), Hex(0x24140f), Hex(0xffc46b), 2);
    cairo_t* cr = b.cr();
    cairo_rectangle(cr, 0, kH * 0.84, kW, kH * 0.16);
    SetColor(cr, Hex(0x24140f));
    cairo_fill(cr);
    // Steam curling up from the tea house.
    b.Soft(10, 0.6,
           [&](cairo_t* layer)
           {
               // Drawing goes to the layer; the outer cr still refers to the canvas and would
               // bypass the blur. The wisps start at 1152, just above the upper roof's peak at
               // about 1180.
               cairo_set_line_width(layer, 16);
               cairo_set_source_rgba(layer, 1, 0.95, 0.9, 0.8);
               for (int i = 0; i < 3; ++i)
               {
                   const double x = kW * 0.66 + i * 50;
                   cairo_move_to(layer, x, kH * 0.6);
                   cairo_curve_to(layer, x - 60, kH * 0.55, x + 60, kH * 0.5, x, kH * 0.44);
               }
               // One stroke for all three wisps keeps their crossings from becoming denser.
               cairo_stroke(layer);
           });
}

void GoldenTemple(SceneBrush& b)
{
    b.Sky(Hex(0xfff1c2), Hex(0xf0b85a), Hex(0x6e4420), 0.5);
    b.Glow(kW * 0.5, kH * 0.3, 900, Hex(0xfff7da), 0.8);
    cairo_t* cr = b.cr();
    for (int i = 0; i < 14; ++i)
    {
        // Subtracting 6.5 centres the 14 rays on straight up, about 60 degrees to either side.
        // Each is 0.06 radians wide in steps of 0.16, and 2000 is long enough to leave the picture
        // at any angle.
        const double a = -kPi / 2 + (i - 6.5) * 0.16;
        cairo_move_to(cr, kW * 0.5, kH * 0.3);
        cairo_line_to(cr, kW * 0.5 + std::cos(a - 0.03) * 2000, kH * 0.3 + std::sin(a - 0.03) * 2000);
        cairo_line_to(cr, kW * 0.5 + std::cos(a + 0.03) * 2000, kH * 0.3 + std::sin(a + 0.03) * 2000);
        cairo_close_path(cr);
        SetColor(cr, Hex(0xfff3c4), 0.2);
        cairo_fill(cr);
    }
    b.Soft(14, 0.8, [&](cairo_t*) { b.Ridge(kH * 0.62, 70, 0.5, Hex(0xb8803c)); });
    House(cr, kW * 0.5 - 300, kH * 0.8, 600, Hex(0x8c2a1a), Hex(0xd19a2e), Hex(0xffe08a), 3);
    cairo_rectangle(cr, 0, kH * 0.8, kW, kH * 0.2);
    SetColor(cr, Hex(0x4a2a0e));
    cairo_fill(cr);
}

// The moon disc sits in the centre of its own glow, and the far hills come before the river so
// that the water lies in front of them.
void MoonlitRiver(SceneBrush& b)
{
    b.Sky(Hex(0x0b1630), Hex(0x1f3a63), Hex(0x0a1526), 0.55);
    b.Stars(160, 0, kH * 0.45, 2.4);
    b.Glow(kW * 0.62, kH * 0.17, 420, Hex(0xdde8ff), 0.55);
    Circle(b.cr(), kW * 0.62, kH * 0.17, 90);
    SetColor(b.cr(), Hex(0xf4f1e2));
    cairo_fill(b.cr());
    b.Soft(12, 0.9, [&](cairo_t*) { b.Ridge(kH * 0.5, 120, 0.55, Hex(0x1b2f4e)); });
    cairo_t* cr = b.cr();
    // The river widens towards the viewer and carries the moon's reflection.
    cairo_move_to(cr, kW * 0.5, kH * 0.52);
    cairo_curve_to(cr, kW * 0.8, kH * 0.62, kW * 0.1, kH * 0.76, kW * 0.2, kH);
    cairo_line_to(cr, kW * 0.95, kH);
    cairo_curve_to(cr, kW * 0.7, kH * 0.8, kW * 1.05, kH * 0.62, kW * 0.56, kH * 0.52);
    cairo_close_path(cr);
    SetLinear(cr, 0, kH * 0.52, 0, kH, Hex(0x3d5f8f), Hex(0x15294a));
    cairo_fill(cr);
    for (int i = 0; i < 24; ++i)
    {
        // The glints widen downwards and drift left with the river. For i = 10 the glint is 380
        // below the start, 90 wide and shifted 38 left, apart from the random offset.
        const double y = kH * 0.56 + i * 38;
        const double w = 30 + i * 6;
        cairo_rectangle(cr, kW * 0.55 - w / 2 + b.Between(-40, 40) - (y - kH * 0.56) * 0.1, y, w, 5);
        SetColor(cr, Hex(0xe8eeff), 0.45);
        cairo_fill(cr);
    }
    // The dark near bank goes over the lower ends of both the river and the reflection.
    b.Ridge(kH * 0.88, 40, 0.5, Hex(0x07101f));
}

void AutumnValley(SceneBrush& b)
{
    b.Sky(Hex(0xfde2b8), Hex(0xf0a45e), Hex(0x5a2a1a), 0.42);
    b.Glow(kW * 0.7, kH * 0.22, 450, Hex(0xfff0c8), 0.6);
    const Rgb leaves[] = {Hex(0xd9482b), Hex(0xe88a2a), Hex(0xf2c14e), Hex(0xa8321f)};
    for (int layer = 0; layer < 3; ++layer)
    {
        // Hills furred with round tree crowns, nearer hills larger, darker and sharper.
        b.Soft(12 - 5 * layer, 1.0,
               [&](cairo_t* cr)
               {
                   // Hill colour, blur, tree size and count all follow the layer: blur 12, 7, 2
                   // and 70, 55, 40 trees from far to near.
                   const Rgb hill = Hex(0xb0603a).Mix(Hex(0x4a1f12), layer / 2.0);
                   const std::vector<double> ridge = b.Ridge(kH * (0.46 + 0.15 * layer), 90, 0.5, hill);
                   const double size = 18 + 12 * layer;
                   for (int i = 0; i < 70 - 15 * layer; ++i)
                   {
                       // Truncation gives an index from 0 to kRidgeSegments, matching the heights
                       // Ridge returns. This relies on Between staying below its upper bound, as
                       // does the choice among four leaf colours.
                       const int at = static_cast<int>(b.Between(0, SceneBrush::kRidgeSegments + 1));
                       const double x = at * kW / SceneBrush::kRidgeSegments;
                       // Planted on the ridge line or up to one tree size below it, so the trunks
                       // do not float above the hill.
                       const double y = ridge[static_cast<size_t>(at)] + b.Between(0, size);
                       const Rgb& crown = leaves[static_cast<size_t>(b.Between(0, 4))];
                       cairo_rectangle(cr, x - size * 0.1, y - size * 0.5, size * 0.2, size * 1.2);
                       SetColor(cr, Hex(0x3a1a10));
                       cairo_fill(cr);
                       for (int k = 0; k < 3; ++k)
                           Circle(cr, x + (k - 1) * size * 0.5, y - size * (k == 1 ? 1.3 : 0.9), size * 0.75);
                       // Far crowns take on a quarter of the hill's colour, the middle ones an
                       // eighth and the nearest none, which imitates haze.
                       SetColor(cr, crown.Mix(hill, 0.25 * (2 - layer) / 2.0));
                       cairo_fill(cr);
                   }
               });
    }
    cairo_t* cr = b.cr();
    for (int i = 0; i < 40; ++i)
    {
        cairo_save(cr);
        cairo_translate(cr, b.Between(0, kW), b.Between(0, kH));
        cairo_rotate(cr, b.Between(0, kPi));
        cairo_scale(cr, 12, 6);
        Circle(cr, 0, 0, 1);
        cairo_restore(cr);
        SetColor(cr, leaves[i % 4], 0.8);
        cairo_fill(cr);
    }
}

// A cottage with a snow-laden gable roof, a lit window and a chimney.
void Cottage(SceneBrush& b, double x, double groundY, double w)
{
    cairo_t* cr = b.cr();
    const double wallH = w * 0.5;
    // The chimney is painted before the roof, which then covers its foot and leaves only the upper
    // part standing out.
    cairo_rectangle(cr, x + w * 0.62, groundY - wallH - w * 0.42, w * 0.1, w * 0.3);
    SetColor(cr, Hex(0x3a2a28));
    cairo_fill(cr);
    cairo_rectangle(cr, x, groundY - wallH, w, wallH);
    SetColor(cr, Hex(0x5a3f36));
    cairo_fill(cr);
    cairo_rectangle(cr, x + w * 0.2, groundY - wallH * 0.7, w * 0.22, wallH * 0.4);
    cairo_rectangle(cr, x + w * 0.58, groundY - wallH * 0.7, w * 0.22, wallH * 0.4);
    SetColor(cr, Hex(0xffc46b));
    cairo_fill(cr);
    // Laid over the wall and windows but before the roof, so the warm light does not tint the roof
    // or the snow.
    b.Glow(x + w * 0.5, groundY - wallH * 0.5, w * 0.7, Hex(0xffc46b), 0.25);
    // Roof: dark eaves under a thick cap of snow.
    cairo_move_to(cr, x - w * 0.12, groundY - wallH + 6);
    cairo_line_to(cr, x + w * 0.5, groundY - wallH - w * 0.38);
    cairo_line_to(cr, x + w * 1.12, groundY - wallH + 6);
    cairo_close_path(cr);
    SetColor(cr, Hex(0x2e2220));
    cairo_fill(cr);
    cairo_move_to(cr, x - w * 0.14, groundY - wallH - 4);
    cairo_line_to(cr, x + w * 0.5, groundY - wallH - w * 0.44);
    cairo_line_to(cr, x + w * 1.14, groundY - wallH - 4);
    // The lower edge of the snow sags to 6.5 below the wall top in the middle and rises to the
    // corners, so the dark eaves show only towards the ends.
    cairo_curve_to(cr, x + w * 0.8, groundY - wallH + 10, x + w * 0.2, groundY - wallH + 10, x - w * 0.14,
                   groundY - wallH - 4);
    cairo_close_path(cr);
    SetColor(cr, Hex(0xf7fbff));
    cairo_fill(cr);
    // Chimney smoke.
    b.Soft(8, 0.5,
           [&](cairo_t* layer)
           {
               // Starts just above the middle of the chimney. It uses the layer, since cr was
               // fetched earlier and still means the canvas.
               cairo_move_to(layer, x + w * 0.67, groundY - wallH - w * 0.45);
               cairo_curve_to(layer, x + w * 0.5, groundY - wallH - w * 0.8, x + w * 0.9, groundY - wallH - w,
                              x + w * 0.7, groundY - wallH - w * 1.4);
               cairo_set_source_rgba(layer, 0.92, 0.94, 0.97, 0.9);
               cairo_set_line_width(layer, w * 0.08);
               cairo_stroke(layer);
           });
}

void SnowyVillage(SceneBrush& b)
{
    b.Sky(Hex(0x7f97b5), Hex(0xa9b9cc), Hex(0x5f7189), 0.5);
    b.Soft(16, 0.9, [&](cairo_t*) { b.Ridge(kH * 0.46, 150, 0.55, Hex(0xdfe8f2)); });
    b.Soft(8, 1.0, [&](cairo_t*) { b.Ridge(kH * 0.6, 70, 0.45, Hex(0x9fb0c4)); });
    b.Soft(3, 1.0, [&](cairo_t*) { b.Ridge(kH * 0.8, 30, 0.4, Hex(0xf1f6fa)); });
    Cottage(b, 40, kH * 0.84, 220);
    Cottage(b, 330, kH * 0.81, 170);
    Cottage(b, 560, kH * 0.86, 240);
    Cottage(b, 860, kH * 0.82, 180);
    cairo_t* cr = b.cr();
    // The snow in front starts at about 1642 and buries the last 10 pixels of the third cottage,
    // which stands lowest; the others end above it.
    cairo_rectangle(cr, 0, kH * 0.855, kW, kH * 0.15);
    SetColor(cr, Hex(0xeef3f8));
    cairo_fill(cr);
    for (int i = 0; i < 260; ++i)
    {
        Circle(cr, b.Between(0, kW), b.Between(0, kH), b.Between(2, 6));
        cairo_set_source_rgba(cr, 1, 1, 1, b.Between(0.5, 0.95));
        cairo_fill(cr);
    }
}

void StarrySky(SceneBrush& b)
{
    b.Sky(Hex(0x050a1f), Hex(0x1a1f4d), Hex(0x3a2a5e), 0.6);
    // The milky way: a soft diagonal band of light and dust.
    b.Soft(45, 0.8,
           [&](cairo_t*)
           {
               // Sixty faint glows merge into a band. t moves along the direction (0.6, -0.8),
               // from (0, 1488) at -1 to (1080, 48) at 1, with a scatter of 90. Strength falls
               // from 0.22 in the middle to 0.088 at the ends.
               for (int i = 0; i < 60; ++i)
               {
                   const double t = b.Between(-1, 1);
                   const double x = kW / 2 + t * 900 * 0.6 + b.Between(-90, 90);
                   const double y = kH * 0.4 - t * 900 * 0.8 + b.Between(-90, 90);
                   b.Glow(x, y, b.Between(90, 220), i % 3 ? Hex(0xb8b0ff) : Hex(0xffd8f0),
                          0.22 * (1 - std::abs(t) * 0.6));
               }
           });
    // Stars follow the blurred band so that they stay sharp over it.
    b.Stars(400, 0, kH * 0.85, 1.6);
    b.Stars(520, 0, kH * 0.85, 2.6);
    cairo_t* cr = b.cr();
    cairo_move_to(cr, kW * 0.75, kH * 0.12);
    cairo_line_to(cr, kW * 0.52, kH * 0.22);
    cairo_set_line_width(cr, 3);
    // The gradient uses the line's own end points, so the streak fades from white at its head into
    // a sky colour at its tail.
    SetLinear(cr, kW * 0.75, kH * 0.12, kW * 0.52, kH * 0.22, Rgb{1, 1, 1}, Hex(0x3a2a5e), 0.9);
    cairo_stroke(cr);
    b.Ridge(kH * 0.86, 60, 0.5, Hex(0x0a0816));
}

using Recipe = void (*)(SceneBrush&);

// In the order of the scene titles: scene_bg<n> belongs to title n.
constexpr Recipe kRecipes[SceneArt::kCount] = {BambooGrove,  JadeGarden,     LanternNight, MistyMountains,
                                               LotusPond,    CherryBlossoms, TeaHouse,     GoldenTemple,
                                               MoonlitRiver, AutumnValley,   SnowyVillage, StarrySky};

// The index must lie between 0 and kCount - 1; it is used unchecked. A failed write is reported
// and returned as false.
bool PaintScene(int index, const std::filesystem::path& dir)
{
    Canvas canvas(SceneArt::kWidth, SceneArt::kHeight, false);
    // The seed depends only on the index, so a scene does not depend on which thread paints it or
    // when.
    SceneBrush brush(canvas, 7919u * static_cast<uint32_t>(index + 1));
    kRecipes[index](brush);
    // Has to follow the recipe, as it darkens what is already painted.
    brush.ShadeBoard();
    const std::filesystem::path path = dir / ("scene_bg" + std::to_string(index + 1) + ".png");
    if (canvas.WritePng(path))
        return true;
    std::fprintf(stderr, "artgen: cannot write %s\n", path.c_str());
    return false;
}

} // namespace

bool SceneArt::WriteAll(const std::filesystem::path& dir)
{
    std::error_code error;
    // With the error code this does not throw on failure; a directory that cannot be made shows up
    // as failed writes instead.
    std::filesystem::create_directories(dir, error);
    // The pictures are independent: four painters take every fourth one each.
    constexpr int kPainters = 4;
    // Not a vector of bool, whose packed bits would make threads writing neighbouring entries
    // interfere. Each char is a separate memory location.
    std::vector<char> done(kCount, 0);
    std::vector<std::thread> painters;
    for (int p = 0; p < kPainters; ++p)
        painters.emplace_back(
            [&done, &dir, p]
            {
                // Painter 1 takes scenes 1, 5 and 9. p is captured by value because the loop
                // changes it; done and dir stay alive until the joins.
                for (int i = p; i < kCount; i += kPainters)
                    done[static_cast<size_t>(i)] = PaintScene(i, dir);
            });
    // Joining before reading done makes the painters' results visible here. One failed picture
    // makes the result false, but the others are still written.
    for (std::thread& painter : painters)
        painter.join();
    for (char ok : done)
        if (!ok)
            return false;
    return true;
}

} // namespace ArtGen
