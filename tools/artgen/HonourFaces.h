// Winds and dragons on a 200 x 250 face picture. The plain look is the printed sign (winds in blue-black, the red
// and the green dragon in their colours, the white dragon as a blue frame); variant B draws the sign in another
// ink with a dark outline, variant C in ivory on a coloured medallion.
#pragma once

#include "Canvas.h"
#include "Fonts.h"
#include "SuitFaces.h"

namespace ArtGen
{

enum class Wind
{
    East,
    South,
    West,
    North,
};

enum class Dragon
{
    Red,
    Green,
    White,
};

class HonourFaces
{
public:
    explicit HonourFaces(const Fonts& fonts) : m_Fonts(fonts) {}

    Canvas WindFace(Wind wind, Variant variant) const;
    Canvas DragonFace(Dragon dragon, Variant variant) const;

private:
    // The sign in the look of the variant: `ink` is the plain colour, `inkB` variant B's.
    void Sign(cairo_t* cr, const char* utf8, const Rgb& ink, const Rgb& inkB, Variant variant) const;

    const Fonts& m_Fonts;
};

} // namespace ArtGen
