// The pictures of the game's own screens, at the size they are shown: the splash screen's full-screen picture
// "logo_bg" (1080 x 1920: a lamp-lit jade table, a small stack of tiles and the title).
#pragma once

#include <filesystem>

namespace ArtGen
{

class ScreenArt
{
public:
    // Writes <dir>/logo_bg.png.
    static bool WriteAll(const std::filesystem::path& dir);
};

} // namespace ArtGen
