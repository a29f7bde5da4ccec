// A review picture: every face on a tile body, followed by the tile's state looks, side by side at full size.
// Not part of the package; `artgen preview` writes it for whoever changes the art.
#pragma once

#include "CardArt.h"

#include <filesystem>
#include <vector>

namespace ArtGen
{

class ContactSheet
{
public:
    static bool Write(const std::vector<NamedPicture>& faces, const SvgArt& svg, int columns,
                      const std::filesystem::path& path);
};

} // namespace ArtGen
