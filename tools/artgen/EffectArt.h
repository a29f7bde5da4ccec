// The board effects' and the top bar's sprites, drawn into the UI atlas beside UiArt's: the merge burst and its
// sparks, the combo badge's word and digits, the four encouragement words, the prop badges and the top bar panel.
// Lettering is the bold Latin face, gold or coloured, with a dark outline so it reads over ivory tiles and the
// dark table alike.
#pragma once

#include "Fonts.h"
#include "UiArt.h"

#include <vector>

namespace ArtGen
{

class EffectArt
{
public:
    explicit EffectArt(const Fonts& fonts) : m_Fonts(fonts) {}

    void Draw(std::vector<UiPicture>& out) const;

private:
    // `text` centred on a canvas of the given size: a dark outline, then a vertical gradient fill.
    Canvas Lettering(const std::string& text, int width, int height, double size, const Rgb& top,
                     const Rgb& bottom) const;

    const Fonts& m_Fonts;
};

} // namespace ArtGen
