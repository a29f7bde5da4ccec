/*
 * Loads an SVG by name, draws it into the given rectangle of the caller's cairo context, and
 * releases the librsvg handle itself.
 */
#include "SvgArt.h"

#include <cstdio>
#include <librsvg/rsvg.h>

namespace ArtGen
{

bool SvgArt::Render(cairo_t* cr, const std::string& name, double x, double y, double w, double h) const
{
    const std::filesystem::path path = m_Folder / (name + ".svg");
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(path.c_str(), &error);
    // A null handle skips the drawing, so at most one of the two calls sets error.
    bool ok = handle != nullptr;
    if (ok)
    {
        const RsvgRectangle viewport{x, y, w, h};
        ok = rsvg_handle_render_document(handle, cr, &viewport, &error);
        g_object_unref(handle);
    }
    if (!ok)
    {
        std::fprintf(stderr, "artgen: cannot render %s: %s\n", path.c_str(), error ? error->message : "unknown");
        if (error)
            g_error_free(error);
    }
    return ok;
}

} // namespace ArtGen
