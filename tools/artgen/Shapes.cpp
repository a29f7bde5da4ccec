/*
 * Fills a path, outlines it and stacks offset rounded rectangles into buttons and tiles; each
 * helper paints back to front and ends with a stroke or fill that uses up the path.
 */
#include "Shapes.h"

#include "Palette.h"

namespace ArtGen
{

void FillWithRim(cairo_t* cr, const Rgb& rim, double width, double alpha)
{
    // Keeps the path for the stroke, which is centred on it, so half the rim's width lies outside
    // the shape.
    cairo_fill_preserve(cr);
    StrokeIn(cr, rim, width, alpha);
}

void StrokeIn(cairo_t* cr, const Rgb& color, double width, double alpha)
{
    SetColor(cr, color, alpha);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void FillRoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius, const Rgb& color, double alpha)
{
    RoundedRect(cr, x, y, w, h, radius);
    SetColor(cr, color, alpha);
    cairo_fill(cr);
}

double RaisedFace(cairo_t* cr, int width, int height, double lip, double radius, const FaceColours& colours,
                  double rimWidth)
{
    // With height 100 and lip 8 the face is 88 high and spans 2 to 90, while its lip spans 10 to
    // 98.
    const double face = height - lip - 4;
    FillRoundedRect(cr, 2, 2 + lip, width - 4, face, radius, colours.lip);
    RoundedRect(cr, 2, 2, width - 4, face, radius);
    SetLinear(cr, 0, 2, 0, 2 + face, colours.top, colours.bottom);
    FillWithRim(cr, colours.lip, rimWidth, 0.8);
    return face;
}

void IvoryTile(cairo_t* cr, double x, double y, double w, double h, double radius, double shadowX, double shadowY,
               double outline)
{
    FillRoundedRect(cr, x + shadowX, y + shadowY, w, h, radius, Palette::kJadeDeep);
    RoundedRect(cr, x, y, w, h, radius);
    SetLinear(cr, 0, y, 0, y + h, Palette::kIvoryLight, Palette::kIvoryShade);
    FillWithRim(cr, Palette::kIvoryOutline, outline);
}

} // namespace ArtGen
