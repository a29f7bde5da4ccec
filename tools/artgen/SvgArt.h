// Pictures authored as SVG under Assets/Art/, rendered with librsvg into a rectangle of a canvas.
#pragma once

#include <cairo.h>
#include <filesystem>
#include <string>

namespace ArtGen
{

class SvgArt
{
public:
    explicit SvgArt(std::filesystem::path folder) : m_Folder(std::move(folder)) {}

    // Renders <folder>/<name>.svg fitted into the rectangle (aspect kept, centred); false after a message when
    // the file is missing or malformed, so the build fails instead of shipping a blank face.
    bool Render(cairo_t* cr, const std::string& name, double x, double y, double w, double h) const;

private:
    std::filesystem::path m_Folder;
};

} // namespace ArtGen
