// Painterly strokes for the scene backgrounds: skies, soft glows, ridges, mist, stars, and soft layers (drawn
// apart, blurred, then laid on), with a private random generator so the same recipe paints the same picture.
#pragma once

#include "Canvas.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace ArtGen
{

class SceneBrush
{
public:
    explicit SceneBrush(Canvas& canvas, uint32_t seed) : m_Canvas(canvas), m_Target(canvas.cr()), m_State(seed) {}

    // Where the strokes go: the picture, or the layer of a running Soft.
    cairo_t* cr() const { return m_Target; }
    int width() const { return m_Canvas.width(); }
    int height() const { return m_Canvas.height(); }

    // Uniform in [0, 1), and in [lo, hi).
    double Next();
    double Between(double lo, double hi) { return lo + (hi - lo) * Next(); }

    // Top to bottom through three colours, the middle one at `middleAt` (0..1).
    void Sky(const Rgb& top, const Rgb& middle, const Rgb& bottom, double middleAt = 0.5);
    // A radial glow fading to clear, like a sun or a lantern's halo.
    void Glow(double x, double y, double radius, const Rgb& color, double alpha);
    static constexpr int kRidgeSegments = 128;
    // A rolling or jagged silhouette across the whole width, filled down to the bottom. Returns its height at
    // kRidgeSegments + 1 evenly spaced points from the left edge to the right, for things that stand on it.
    std::vector<double> Ridge(double baseY, double amplitude, double jaggedness, const Rgb& color, double alpha = 1.0);
    // A soft horizontal band of mist centred on y.
    void Mist(double y, double thickness, const Rgb& color, double alpha);
    void Stars(int count, double y0, double y1, double maxRadius);
    // Draws with `paint` into a layer of the canvas's size (the brush's strokes go there too meanwhile), blurs it
    // and lays it on: far things look painted.
    void Soft(int blur, double alpha, const std::function<void(cairo_t*)>& paint);
    // Darkens the board's part of the screen and the corners, so ivory tiles stand out everywhere.
    void ShadeBoard();

private:
    Canvas& m_Canvas;
    cairo_t* m_Target;
    uint32_t m_State;
};

} // namespace ArtGen
