// The two bonus families on a 200 x 250 face picture: four flowers (plum, orchid, chrysanthemum, peony) on a
// blush disc with a red corner number, and four meditations (lotus, stacked stones, the brush circle, a tea bowl)
// on a pale teal disc with a blue corner number. Members of a family match each other, so each family shares its
// disc and number colour while each picture stays distinct.
#pragma once

#include "Canvas.h"
#include "Fonts.h"
#include "SvgArt.h"

namespace ArtGen
{

class BonusFaces
{
public:
    BonusFaces(const Fonts& fonts, const SvgArt& svg) : m_Fonts(fonts), m_Svg(svg) {}

    Canvas Flower(int number) const;
    Canvas Meditation(int number, bool& ok) const;

private:
    Canvas Family(const Rgb& disc) const;
    void Number(cairo_t* cr, const Rgb& ink, int number) const;

    const Fonts& m_Fonts;
    const SvgArt& m_Svg;
};

} // namespace ArtGen
