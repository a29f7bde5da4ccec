#include "UiArt.h"

#include "Palette.h"
#include "Shapes.h"

#include <cmath>

namespace ArtGen
{

namespace
{

constexpr double kPi = 3.14159265358979323846;

struct ButtonColours
{
    const char* name;
    FaceColours face;
};

// Dark teal glass with a faint gold rim: near-white text on it keeps well above 4.5:1.
Canvas ToastBox()
{
    constexpr int kSize = 128;
    Canvas canvas(kSize, kSize);
    cairo_t* cr = canvas.cr();
    RoundedRect(cr, 2, 2, kSize - 4, kSize - 4, 42);
    SetColor(cr, Rgb::Hex(0x0c211c), 0.9);
    FillWithRim(cr, Palette::kGold, 3, 0.55);
    return canvas;
}

// Twelve capsules round the centre, fading behind the leading one; the spinner turns as a whole.
Canvas Spinner()
{
    constexpr int kSize = 120;
    Canvas canvas(kSize, kSize);
    cairo_t* cr = canvas.cr();
    cairo_translate(cr, kSize / 2.0, kSize / 2.0);
    Circle(cr, 0, 0, kSize / 2.0 - 2);
    SetColor(cr, Rgb::Hex(0x0c211c), 0.75);
    cairo_fill(cr);
    constexpr int kSpokes = 12;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 9);
    for (int i = 0; i < kSpokes; ++i)
    {
        const double angle = -kPi / 2 + 2 * kPi * i / kSpokes;
        const double alpha = 1.0 - 0.85 * i / (kSpokes - 1);
        cairo_move_to(cr, std::cos(angle) * 22, std::sin(angle) * 22);
        cairo_line_to(cr, std::cos(angle) * 42, std::sin(angle) * 42);
        SetColor(cr, Palette::kIvoryLight.Mix(Palette::kGoldGlow, 0.35), alpha);
        cairo_stroke(cr);
    }
    return canvas;
}

// A raised rounded face over a darker lip; `round` gives a disc for icon buttons.
Canvas Button(const ButtonColours& colours, bool round)
{
    const int width = round ? 136 : 168;
    const int height = round ? 146 : 136;
    constexpr int kLip = 10;
    const double radius = round ? (width - 4) / 2.0 : 44;
    Canvas canvas(width, height);
    cairo_t* cr = canvas.cr();
    const double faceHeight = RaisedFace(cr, width, height, kLip, radius, colours.face, 2);
    // A soft shine across the upper half of the face.
    FillRoundedRect(cr, 14, 8, width - 28, faceHeight * 0.42, radius * 0.7, Rgb::Hex(0xffffff), 0.22);
    return canvas;
}

} // namespace

void UiArt::Draw(std::vector<UiPicture>& out)
{
    out.push_back({"toast_box", ToastBox(), 48});
    out.push_back({"loading_spinner", Spinner()});
    const ButtonColours buttons[] = {
        {"btn_green", {Rgb::Hex(0x6fd68c), Rgb::Hex(0x27955a), Rgb::Hex(0x17603a)}},
        {"btn_gold", {Rgb::Hex(0xffd76a), Rgb::Hex(0xe09a1c), Rgb::Hex(0x9a5f0c)}},
        {"btn_blue", {Rgb::Hex(0x7cc4f2), Rgb::Hex(0x2c78c4), Rgb::Hex(0x1a4a80)}},
        {"btn_red", {Rgb::Hex(0xf08a7a), Rgb::Hex(0xc8262d), Rgb::Hex(0x7e161b)}},
    };
    for (const ButtonColours& colours : buttons)
        out.push_back({colours.name, Button(colours, false), 56});
    for (const ButtonColours& colours : buttons)
        out.push_back({std::string(colours.name) + "_round", Button(colours, true)});
}

} // namespace ArtGen
