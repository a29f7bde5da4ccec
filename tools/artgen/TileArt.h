// The tile body and its state looks, at scale 1 (a tile is 242 x 298 units; boards scale it down).
//
// The body is the ivory face (the top-left 220 x 270) over its edge: the face shape swept 22 right and 28 down,
// the same step as one layer, so a tile one layer up covers the face below it and leaves the edges of the stack
// showing. Face pictures are 200 x 250 and sit centred on the face (10 units in from its top-left corner).
// Glow and shadow sprites are 282 x 338: the body's rect with 20 units to spare on each side, same centre.
#pragma once

#include "Canvas.h"
#include "SvgArt.h"

namespace ArtGen
{

class TileArt
{
public:
    static constexpr int kWidth = 242;
    static constexpr int kHeight = 298;
    static constexpr int kEdgeX = 22;
    static constexpr int kEdgeY = 28;
    static constexpr int kFaceWidth = kWidth - kEdgeX;
    static constexpr int kFaceHeight = kHeight - kEdgeY;
    static constexpr int kPictureWidth = 200;
    static constexpr int kPictureHeight = 250;
    static constexpr int kPictureInset = 10;
    static constexpr int kMargin = 20;
    static constexpr double kCorner = 24;

    static Canvas Body();
    static Canvas Shadow();
    // A warm gold rim and wash for the selected tile.
    static Canvas Select();
    // A brighter jade-white glow for the hinted pair.
    static Canvas Hint();
    // The body's silhouette in white; tinted and faded for the locked and failed looks.
    static Canvas Mask();
    // The face-down cover: a lattice in the edge colour over the face; transparent over the edge.
    static Canvas Back();
    static Canvas Lock(const SvgArt& svg, bool& ok);

    // The body's outline with its top-left corner at (x, y).
    static void BodyPath(cairo_t* cr, double x, double y);
    static void FacePath(cairo_t* cr, double x, double y);
};

} // namespace ArtGen
