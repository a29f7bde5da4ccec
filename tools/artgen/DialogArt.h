// The dialogs' sprites, drawn into the UI atlas beside UiArt's: the ivory dialog card with its jade title ribbon
// and a sunken inset, the rating stars and the five faces of the rating dialog, the prop offer's icons (default and
// new look) on their glowing backdrops, the ad marker, the tile-stack icon of the revive dialog and the scene
// change's caption band. Cards and ribbons are 9-sliced; everything else is drawn at the size it is shown.
#pragma once

#include "UiArt.h"

#include <vector>

namespace ArtGen
{

class DialogArt
{
public:
    static void Draw(std::vector<UiPicture>& out);
};

} // namespace ArtGen
