// The three numbered suits on a 200 x 250 face picture: dots as coloured rings, bamboo as stalks with red accents
// (the one of bamboo is a sparrow, from Assets/Art/bird.svg), characters as a numeral over the red "wan" sign.
#pragma once

#include "Canvas.h"
#include "Fonts.h"
#include "SvgArt.h"

namespace ArtGen
{

// The A/B looks of one face: Plain is the default, B and C the test groups' variants.
enum class Variant
{
    Plain,
    B,
    C,
};

class SuitFaces
{
public:
    SuitFaces(const Fonts& fonts, const SvgArt& svg) : m_Fonts(fonts), m_Svg(svg) {}

    Canvas Dots(int number) const;
    Canvas Bamboo(int number, Variant variant, bool& ok) const;
    Canvas Characters(int number) const;

private:
    const Fonts& m_Fonts;
    const SvgArt& m_Svg;
};

} // namespace ArtGen
