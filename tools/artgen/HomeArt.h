// The home screen's and the settings dialogs' pictures, in the UI atlas: the title plaque, the settings rows' icons
// in their on and off looks, the switch track and knob, the language item and its tick.
#pragma once

#include "Fonts.h"
#include "UiArt.h"

#include <vector>

namespace ArtGen
{

class HomeArt
{
public:
    explicit HomeArt(const Fonts& fonts) : m_Fonts(fonts) {}

    void Draw(std::vector<UiPicture>& out) const;

private:
    Canvas Title() const;

    const Fonts& m_Fonts;
};

} // namespace ArtGen
