/*
 * Supplies the painting steps that scenes are built from, together with the random numbers that
 * vary them. Drawing goes to the context in m_Target, which Soft switches to a temporary layer
 * while its callback runs. The steps replace the context's source and use up its path, so a caller
 * should finish its own shape first.
 */
#include "SceneBrush.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace ArtGen
{

double SceneBrush::Next()
{
    m_State = m_State * 1664525u + 1013904223u;
    // The weaker low 8 bits are dropped; with a 32-bit state the other 24 give a value from 0 up
    // to but not including 1.
    return (m_State >> 8) / 16777216.0;
}

void SceneBrush::Sky(const Rgb& top, const Rgb& middle, const Rgb& bottom, double middleAt)
{
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, height());
    cairo_pattern_add_color_stop_rgb(sky, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(sky, middleAt, middle.r, middle.g, middle.b);
    cairo_pattern_add_color_stop_rgb(sky, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr(), sky);
    cairo_paint(cr());
    cairo_pattern_destroy(sky);
}

void SceneBrush::Glow(double x, double y, double radius, const Rgb& color, double alpha)
{
    cairo_pattern_t* glow = cairo_pattern_create_radial(x, y, 0, x, y, radius);
    cairo_pattern_add_color_stop_rgba(glow, 0, color.r, color.g, color.b, alpha);
    // Falls quickly, then slowly: alpha 0.5 is down to 0.225 at 35 percent of the radius and 0 at
    // the rim, so no edge shows.
    cairo_pattern_add_color_stop_rgba(glow, 0.35, color.r, color.g, color.b, alpha * 0.45);
    cairo_pattern_add_color_stop_rgba(glow, 1, color.r, color.g, color.b, 0);
    cairo_set_source(cr(), glow);
    Circle(cr(), x, y, radius);
    cairo_fill(cr());
    cairo_pattern_destroy(glow);
}

std::vector<double> SceneBrush::Ridge(double baseY, double amplitude, double jaggedness, const Rgb& color, double alpha)
{
    // Midpoint displacement over 2^7 segments; jaggedness keeps more of the fine detail.
    constexpr int kSegments = kRidgeSegments;
    std::vector<double> h(kSegments + 1, 0.0);
    h[0] = Between(-1, 1);
    h[kSegments] = Between(-1, 1);
    double spread = 1.0;
    // Each pass sets the midpoints between points already known, first h[64] from both ends, and
    // needs a power of two. With jaggedness 0.5 the spread goes 1, 0.5, 0.25 and so on.
    for (int step = kSegments; step > 1; step /= 2)
    {
        for (int i = step / 2; i < kSegments; i += step)
            h[i] = (h[i - step / 2] + h[i + step / 2]) / 2 + Between(-spread, spread);
        spread *= jaggedness;
    }
    cairo_move_to(cr(), 0, height());
    for (int i = 0; i <= kSegments; ++i)
    {
        // Turns the offset into a y position, upwards being smaller: base 960, amplitude 70 and
        // offset 0.5 give 925. Callers get these positions back.
        h[i] = baseY - h[i] * amplitude;
        cairo_line_to(cr(), static_cast<double>(i) * width() / kSegments, h[i]);
    }
    // The shape is filled down to the bottom edge, so far ridges must be drawn before near ones.
    cairo_line_to(cr(), width(), height());
    cairo_close_path(cr());
    SetColor(cr(), color, alpha);
    cairo_fill(cr());
    return h;
}

void SceneBrush::Mist(double y, double thickness, const Rgb& color, double alpha)
{
    cairo_pattern_t* band = cairo_pattern_create_linear(0, y - thickness / 2, 0, y + thickness / 2);
    cairo_pattern_add_color_stop_rgba(band, 0, color.r, color.g, color.b, 0);
    cairo_pattern_add_color_stop_rgba(band, 0.5, color.r, color.g, color.b, alpha);
    cairo_pattern_add_color_stop_rgba(band, 1, color.r, color.g, color.b, 0);
    cairo_set_source(cr(), band);
    cairo_rectangle(cr(), 0, y - thickness / 2, width(), thickness);
    cairo_fill(cr());
    cairo_pattern_destroy(band);
}

void SceneBrush::Stars(int count, double y0, double y1, double maxRadius)
{
    for (int i = 0; i < count; ++i)
    {
        const double x = Between(0, width());
        const double y = Between(y0, y1);
        // The product of two random numbers favours small stars. Only about one in eleven passes
        // the halo test below.
        const double r = maxRadius * (0.25 + 0.75 * Next() * Next());
        const double a = Between(0.35, 1.0);
        if (r > maxRadius * 0.7)
            Glow(x, y, r * 5, Rgb{0.8, 0.87, 1.0}, a * 0.35);
        Circle(cr(), x, y, r);
        cairo_set_source_rgba(cr(), 1, 0.98, 0.92, a);
        cairo_fill(cr());
    }
}

void SceneBrush::Soft(int blur, double alpha, const std::function<void(cairo_t*)>& paint)
{
    Canvas layer(width(), height());
    cairo_t* target = m_Target;
    m_Target = layer.cr();
    paint(layer.cr());
    // Restored before Paint, which would otherwise draw the layer onto itself. Alpha then applies
    // to the blurred layer as a whole.
    m_Target = target;
    layer.Blur(blur);
    Paint(cr(), layer, 0, 0, alpha);
}

void SceneBrush::ShadeBoard()
{
    // The board lies roughly between a fifth and five sixths of the height.
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, 0, 0, height());
    cairo_pattern_add_color_stop_rgba(shade, 0.0, 0.02, 0.04, 0.05, 0.0);
    cairo_pattern_add_color_stop_rgba(shade, 0.16, 0.02, 0.04, 0.05, 0.05);
    cairo_pattern_add_color_stop_rgba(shade, 0.3, 0.02, 0.04, 0.05, 0.36);
    cairo_pattern_add_color_stop_rgba(shade, 0.72, 0.02, 0.04, 0.05, 0.36);
    cairo_pattern_add_color_stop_rgba(shade, 0.88, 0.02, 0.04, 0.05, 0.12);
    cairo_pattern_add_color_stop_rgba(shade, 1.0, 0.02, 0.04, 0.05, 0.2);
    cairo_set_source(cr(), shade);
    cairo_paint(cr());
    cairo_pattern_destroy(shade);
    const double cx = width() / 2.0;
    const double cy = height() / 2.0;
    // Starts 672 from the centre, beyond the sides at mid-height, and mainly darkens the corners,
    // by about 0.2 for 1080 x 1920.
    cairo_pattern_t* vignette = cairo_pattern_create_radial(cx, cy, height() * 0.35, cx, cy, height() * 0.75);
    cairo_pattern_add_color_stop_rgba(vignette, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(vignette, 1, 0, 0, 0, 0.35);
    cairo_set_source(cr(), vignette);
    cairo_paint(cr());
    cairo_pattern_destroy(vignette);
}

} // namespace ArtGen
