// A cairo image surface with its drawing context, plus the few drawing helpers every picture uses.
//
// Pictures are drawn at the size they are shown: one canvas pixel is one UI unit at the 1080x1920 reference size.
#pragma once

#include <cairo.h>
#include <cstdint>
#include <filesystem>

namespace ArtGen
{

// 0xRRGGBB with a separate alpha.
struct Rgb
{
    double r = 0;
    double g = 0;
    double b = 0;

    static constexpr Rgb Hex(uint32_t rgb)
    {
        return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0};
    }
    // Linear mix: 0 gives this colour, 1 gives `other`.
    Rgb Mix(const Rgb& other, double t) const
    {
        return {r + (other.r - r) * t, g + (other.g - g) * t, b + (other.b - b) * t};
    }
};

class Canvas
{
public:
    // Transparent (or, without alpha, black) pixels.
    Canvas(int width, int height, bool alpha = true);
    ~Canvas();
    Canvas(Canvas&& other) noexcept;
    Canvas& operator=(Canvas&&) = delete;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return m_Cr; }
    cairo_surface_t* surface() const { return m_Surface; }
    int width() const { return m_Width; }
    int height() const { return m_Height; }

    // Three box-blur passes per axis, close to a gaussian of the given radius in pixels.
    void Blur(int radius);
    bool WritePng(const std::filesystem::path& path) const;

private:
    int m_Width;
    int m_Height;
    cairo_surface_t* m_Surface;
    cairo_t* m_Cr;
};

void SetColor(cairo_t* cr, const Rgb& color, double alpha = 1.0);
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
void Circle(cairo_t* cr, double cx, double cy, double radius);
// A linear gradient from `from` at (x0, y0) to `to` at (x1, y1), set as the source.
void SetLinear(cairo_t* cr, double x0, double y0, double x1, double y1, const Rgb& from, const Rgb& to,
               double alpha = 1.0);
// Draws `other` onto this context with its top-left corner at (x, y).
void Paint(cairo_t* cr, const Canvas& other, double x, double y, double alpha = 1.0);

} // namespace ArtGen
