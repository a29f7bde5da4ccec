// The game's UI sprites ("UI_Atlas"): the toast box, the loading spinner and the button faces. Boxes and buttons
// are 9-sliced, so one small picture serves every size; a button's pressed look is its tint (darker) and its press
// scale, drawn by the button itself.
#pragma once

#include "Canvas.h"

#include <string>
#include <vector>

namespace ArtGen
{

struct UiPicture
{
    std::string name;
    Canvas picture;
    int border = 0; // equal 9-slice insets in pixels, 0 for none
};

class UiArt
{
public:
    static void Draw(std::vector<UiPicture>& out);
};

} // namespace ArtGen
