/*
 * Owns a cairo image and its context, blurs and saves it, and gives the drawing code its path and
 * colour helpers. RoundedRect and Circle only add to the current path, while SetColor and
 * SetLinear only set the source, so the caller still has to fill or stroke. The source stays on
 * the context until it is replaced.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace ArtGen
{

namespace
{

// One box-blur pass along a line of `count` pixels `stride` bytes apart, all four channels.
void BoxLine(uint8_t* first, int count, int stride, int radius, std::vector<uint32_t>& line)
{
    // Works from a copy because the results overwrite pixels that later sums still need.
    line.resize(static_cast<size_t>(count) * 4);
    for (int i = 0; i < count; ++i)
        for (int c = 0; c < 4; ++c)
            line[static_cast<size_t>(i) * 4 + c] = first[static_cast<ptrdiff_t>(i) * stride + c];
    const int window = radius * 2 + 1;
    uint32_t sum[4] = {0, 0, 0, 0};
    // Beyond either end the edge pixel repeats. With radius 1, the values 0, 0, 255 become 0, 85,
    // 170.
    auto at = [&](int i, int c) { return line[static_cast<size_t>(std::clamp(i, 0, count - 1)) * 4 + c]; };
    for (int c = 0; c < 4; ++c)
        for (int i = -radius; i <= radius; ++i)
            sum[c] += at(i, c);
    for (int i = 0; i < count; ++i)
    {
        for (int c = 0; c < 4; ++c)
        {
            first[static_cast<ptrdiff_t>(i) * stride + c] = static_cast<uint8_t>((sum[c] + window / 2) / window);
            sum[c] += at(i + radius + 1, c);
            sum[c] -= at(i - radius, c);
        }
    }
}

} // namespace

// Cairo hands back an error object rather than null when creation fails, so a bad size shows up
// only when WritePng returns false.
Canvas::Canvas(int width, int height, bool alpha)
    : m_Width(width), m_Height(height),
      m_Surface(cairo_image_surface_create(alpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, width, height)),
      m_Cr(cairo_create(m_Surface))
{
    cairo_set_antialias(m_Cr, CAIRO_ANTIALIAS_BEST);
}

Canvas::~Canvas()
{
    if (m_Cr)
        cairo_destroy(m_Cr);
    if (m_Surface)
        cairo_surface_destroy(m_Surface);
}

// The source keeps its size but loses its handles, and the destructor's null tests then skip them.
Canvas::Canvas(Canvas&& other) noexcept
    : m_Width(other.m_Width), m_Height(other.m_Height), m_Surface(other.m_Surface), m_Cr(other.m_Cr)
{
    other.m_Surface = nullptr;
    other.m_Cr = nullptr;
}

// Radius 6 gives passes of 2, which together spread a pixel by 6; radii 1 and 2 are raised to
// passes of 1 and spread by 3. The flush and mark-dirty calls must bracket the direct access, or
// cairo may work from stale pixels.
void Canvas::Blur(int radius)
{
    if (radius <= 0)
        return;
    cairo_surface_flush(m_Surface);
    uint8_t* data = cairo_image_surface_get_data(m_Surface);
    const int stride = cairo_image_surface_get_stride(m_Surface);
    // Three passes of a third of the radius each approximate a gaussian.
    const int pass = std::max(1, radius / 3);
    std::vector<uint32_t> line;
    for (int n = 0; n < 3; ++n)
    {
        for (int y = 0; y < m_Height; ++y)
            BoxLine(data + static_cast<ptrdiff_t>(y) * stride, m_Width, 4, pass, line);
        for (int x = 0; x < m_Width; ++x)
            BoxLine(data + static_cast<ptrdiff_t>(x) * 4, m_Height, stride, pass, line);
    }
    cairo_surface_mark_dirty(m_Surface);
}

bool Canvas::WritePng(const std::filesystem::path& path) const
{
    cairo_surface_flush(m_Surface);
    return cairo_surface_write_to_png(m_Surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

void SetColor(cairo_t* cr, const Rgb& color, double alpha)
{
    cairo_set_source_rgba(cr, color.r, color.g, color.b, alpha);
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius)
{
    // Keeps the corners from overlapping: a radius of 50 on a 40 by 20 box becomes 10.
    const double r = std::min({radius, w / 2, h / 2});
    constexpr double kQuarter = std::numbers::pi / 2;
    // Without a new subpath, cairo_arc would draw a line from the last point. Between the four
    // arcs that same joining line makes the straight sides.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kQuarter, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kQuarter);
    cairo_arc(cr, x + r, y + h - r, r, kQuarter, 2 * kQuarter);
    cairo_arc(cr, x + r, y + r, r, 2 * kQuarter, 3 * kQuarter);
    cairo_close_path(cr);
}

void Circle(cairo_t* cr, double cx, double cy, double radius)
{
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, radius, 0, 2 * std::numbers::pi);
    cairo_close_path(cr);
}

void SetLinear(cairo_t* cr, double x0, double y0, double x1, double y1, const Rgb& from, const Rgb& to, double alpha)
{
    cairo_pattern_t* pattern = cairo_pattern_create_linear(x0, y0, x1, y1);
    cairo_pattern_add_color_stop_rgba(pattern, 0, from.r, from.g, from.b, alpha);
    cairo_pattern_add_color_stop_rgba(pattern, 1, to.r, to.g, to.b, alpha);
    cairo_set_source(cr, pattern);
    // The context holds its own reference, so the pattern lives on as the source.
    cairo_pattern_destroy(pattern);
}

void Paint(cairo_t* cr, const Canvas& other, double x, double y, double alpha)
{
    // Saved so that the caller's colour or gradient is back after the paint.
    cairo_save(cr);
    cairo_set_source_surface(cr, other.surface(), x, y);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

} // namespace ArtGen
