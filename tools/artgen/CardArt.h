// Every picture of the card atlas "Cards_Atlas", by sprite name: the 42 face pictures with the A/B variants of
// the tested ones ("_b", "_c"), and the tile body with its state looks (TileArt).
#pragma once

#include "Canvas.h"
#include "Fonts.h"
#include "SvgArt.h"

#include <string>
#include <vector>

namespace ArtGen
{

struct NamedPicture
{
    std::string name;
    Canvas picture;
};

class CardArt
{
public:
    CardArt(const Fonts& fonts, const SvgArt& svg) : m_Fonts(fonts), m_Svg(svg) {}

    // False (after a message) when a source picture could not be drawn.
    bool DrawFaces(std::vector<NamedPicture>& out) const;
    bool DrawTile(std::vector<NamedPicture>& out) const;

private:
    const Fonts& m_Fonts;
    const SvgArt& m_Svg;
};

} // namespace ArtGen
