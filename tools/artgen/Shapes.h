// Drawing steps the UI pictures share: rimmed fills, flat rounded fills (shadows, lips, shines), the raised face of
// a button and the small ivory tile of the title and the tile-stack icon. They leave the line cap and join alone.
#pragma once

#include "Canvas.h"

namespace ArtGen
{

// The top and bottom of a face's gradient and the darker lip under it.
struct FaceColours
{
    Rgb top;
    Rgb bottom;
    Rgb lip;
};

// Fills the current path with the current source and strokes it in `rim`.
void FillWithRim(cairo_t* cr, const Rgb& rim, double width, double alpha = 1.0);
// Strokes the current path in `color`.
void StrokeIn(cairo_t* cr, const Rgb& color, double width, double alpha = 1.0);
void FillRoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius, const Rgb& color,
                     double alpha = 1.0);
// A face `lip` units above its lip, filling a `width` x `height` canvas but a 2-unit margin, rimmed in the lip's
// colour. Returns the face's height, for the shine the caller lays over it.
double RaisedFace(cairo_t* cr, int width, int height, double lip, double radius, const FaceColours& colours,
                  double rimWidth);
// An ivory tile over its jade shadow (`shadowX`, `shadowY` below right), outlined; the caller adds its mark.
void IvoryTile(cairo_t* cr, double x, double y, double w, double h, double radius, double shadowX, double shadowY,
               double outline);

} // namespace ArtGen
