// The pictures of the game's own screens, at the size they are shown: the splash screen's full-screen picture
// "logo_bg" (1080 x 1920: a lamp-lit jade table, a small stack of tiles and the title), and the game screen's
// atlas "Game_Atlas" (button icons, the tutorial hand and prompt box, the dialog box, the perfect-combo banner).
#pragma once

#include <filesystem>

namespace ArtGen
{

class ScreenArt
{
public:
    // Writes <dir>/logo_bg.png and <dir>/game_atlas.atlas.json with its sheet.
    static bool WriteAll(const std::filesystem::path& dir);
};

} // namespace ArtGen
