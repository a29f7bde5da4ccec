// The success screen's and the gift page's sprites, drawn into the UI atlas: the two top banners, the score
// plate, the steps of the ten-step bar (end and middle, unlit and lit), the second layout's bar frame and fill,
// the gift chest, the reveal's light rays and the ad icon of the doubling button.
#pragma once

#include "UiArt.h"

#include <vector>

namespace ArtGen
{

class SucceedArt
{
public:
    static void Draw(std::vector<UiPicture>& out);
};

} // namespace ArtGen
