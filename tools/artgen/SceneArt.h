// The twelve scene backgrounds, one per scene title, full screen at 1080 x 1920: soft painterly gradients and
// silhouettes, darkened over the board's area (the middle of the screen) so the tiles stand out.
#pragma once

#include <filesystem>

namespace ArtGen
{

class SceneArt
{
public:
    static constexpr int kWidth = 1080;
    static constexpr int kHeight = 1920;
    static constexpr int kCount = 12;

    // Writes <dir>/scene_bg1.png .. scene_bg12.png.
    static bool WriteAll(const std::filesystem::path& dir);
};

} // namespace ArtGen
