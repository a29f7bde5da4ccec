#include "TileArt.h"

#include "Palette.h"

#include <cmath>

namespace ArtGen
{

namespace
{

constexpr int kSweepSteps = 28;

Canvas Glow(const Rgb& glow, const Rgb& rim, double wash, int blur)
{
    const int m = TileArt::kMargin;
    Canvas canvas(TileArt::kWidth + 2 * m, TileArt::kHeight + 2 * m);
    cairo_t* cr = canvas.cr();
    // A halo around the whole tile: the silhouette blurred outward, then cut away where the body is.
    TileArt::BodyPath(cr, m, m);
    SetColor(cr, glow);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, blur / 2.0);
    cairo_stroke(cr);
    canvas.Blur(blur);
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    TileArt::BodyPath(cr, m, m);
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    // On the body: a light wash over the face and a crisp rim along its border.
    TileArt::FacePath(cr, m, m);
    SetColor(cr, glow, wash);
    cairo_fill(cr);
    RoundedRect(cr, m + 2, m + 2, TileArt::kFaceWidth - 4, TileArt::kFaceHeight - 4, TileArt::kCorner - 2);
    SetColor(cr, rim);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    return canvas;
}

} // namespace

void TileArt::FacePath(cairo_t* cr, double x, double y)
{
    RoundedRect(cr, x, y, kFaceWidth, kFaceHeight, kCorner);
}

void TileArt::BodyPath(cairo_t* cr, double x, double y)
{
    // The face swept along the edge: the outline of a rounded slab seen from above-left.
    cairo_new_path(cr);
    for (int i = 0; i <= kSweepSteps; ++i)
    {
        const double t = static_cast<double>(i) / kSweepSteps;
        RoundedRect(cr, x + t * kEdgeX, y + t * kEdgeY, kFaceWidth, kFaceHeight, kCorner);
    }
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

Canvas TileArt::Body()
{
    Canvas canvas(kWidth, kHeight);
    cairo_t* cr = canvas.cr();
    // Edge: lighter next to the face, deeper at the bottom, as light falls from the top-left.
    for (int i = kSweepSteps; i >= 1; --i)
    {
        const double t = static_cast<double>(i) / kSweepSteps;
        RoundedRect(cr, t * kEdgeX, t * kEdgeY, kFaceWidth, kFaceHeight, kCorner);
        SetColor(cr, Palette::kJadeLight.Mix(Palette::kJadeDeep, t));
        cairo_fill(cr);
    }
    // A crisp outline along the bottom and right keeps neighbouring tiles apart on small boards.
    RoundedRect(cr, kEdgeX - 1, kEdgeY - 1, kFaceWidth, kFaceHeight, kCorner);
    SetColor(cr, Palette::kJadeOutline);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // A thin bone layer between the face and the jade back, as on real tiles.
    RoundedRect(cr, 3, 4, kFaceWidth, kFaceHeight, kCorner);
    SetColor(cr, Palette::kBone);
    cairo_fill(cr);
    // Face: ivory with a soft diagonal gradient and a lit top-left rim.
    FacePath(cr, 0, 0);
    SetLinear(cr, 0, 0, kFaceWidth, kFaceHeight, Palette::kIvoryLight, Palette::kIvoryShade);
    cairo_fill(cr);
    RoundedRect(cr, 2, 2, kFaceWidth - 4, kFaceHeight - 4, kCorner - 2);
    SetLinear(cr, 0, 0, kFaceWidth, kFaceHeight, Rgb{1, 1, 1}, Palette::kIvoryShade, 0.55);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    RoundedRect(cr, 0.75, 0.75, kFaceWidth - 1.5, kFaceHeight - 1.5, kCorner);
    SetColor(cr, Palette::kIvoryOutline);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    return canvas;
}

Canvas TileArt::Shadow()
{
    const int m = kMargin;
    Canvas canvas(kWidth + 2 * m, kHeight + 2 * m);
    cairo_t* cr = canvas.cr();
    BodyPath(cr, m + 6, m + 9);
    cairo_set_source_rgba(cr, 0.02, 0.08, 0.06, 0.55);
    cairo_fill(cr);
    canvas.Blur(12);
    return canvas;
}

Canvas TileArt::Select()
{
    return Glow(Palette::kGoldGlow, Palette::kGold, 0.16, 15);
}

Canvas TileArt::Hint()
{
    return Glow(Palette::kHintGlow, Palette::kHintRim, 0.12, 17);
}

Canvas TileArt::Mask()
{
    Canvas canvas(kWidth, kHeight);
    BodyPath(canvas.cr(), 0, 0);
    cairo_set_source_rgba(canvas.cr(), 1, 1, 1, 1);
    cairo_fill(canvas.cr());
    return canvas;
}

Canvas TileArt::Back()
{
    Canvas canvas(kWidth, kHeight);
    cairo_t* cr = canvas.cr();
    FacePath(cr, 0, 0);
    SetLinear(cr, 0, 0, kFaceWidth, kFaceHeight, Palette::kJadeLight, Palette::kJadeDeep);
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    // A diagonal lattice, lighter than the jade, with a gold medallion in the middle.
    cairo_set_line_width(cr, 3);
    SetColor(cr, Palette::kJadePale, 0.45);
    for (int d = -kFaceHeight; d < kFaceWidth + kFaceHeight; d += 26)
    {
        cairo_move_to(cr, d, 0);
        cairo_line_to(cr, d + kFaceHeight, kFaceHeight);
        cairo_move_to(cr, d, kFaceHeight);
        cairo_line_to(cr, d + kFaceHeight, 0);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    RoundedRect(cr, 12, 12, kFaceWidth - 24, kFaceHeight - 24, kCorner - 10);
    SetColor(cr, Palette::kGold, 0.85);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    const double cx = kFaceWidth / 2.0;
    const double cy = kFaceHeight / 2.0;
    Circle(cr, cx, cy, 40);
    SetColor(cr, Palette::kJadeDeep);
    cairo_fill_preserve(cr);
    SetColor(cr, Palette::kGold);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    // A square-holed coin: the classic back emblem.
    RoundedRect(cr, cx - 12, cy - 12, 24, 24, 3);
    cairo_stroke(cr);
    return canvas;
}

Canvas TileArt::Lock(const SvgArt& svg, bool& ok)
{
    Canvas canvas(72, 88);
    ok = svg.Render(canvas.cr(), "lock", 0, 0, 72, 88) && ok;
    return canvas;
}

} // namespace ArtGen
