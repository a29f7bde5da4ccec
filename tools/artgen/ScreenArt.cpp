#include "ScreenArt.h"

#include "AtlasPacker.h"
#include "Fonts.h"
#include "Palette.h"
#include "Shapes.h"

#include <cmath>
#include <cstdio>

namespace ArtGen
{

namespace
{

constexpr double kW = 1080;
constexpr double kH = 1920;

// A plain tile standing up: ivory face, jade edge to the lower right. Its soft shadow is drawn apart, so a row of
// tiles can lay every shadow on the table before any tile stands on it.
void TileShadow(cairo_t* cr, double x, double y, double w, double h)
{
    const double edge = w * 0.1;
    SetColor(cr, Rgb::Hex(0x000000), 0.28);
    RoundedRect(cr, x + edge * 1.6, y + edge * 2.0, w + edge, h + edge, w * 0.12);
    cairo_fill(cr);
}

void Tile(cairo_t* cr, double x, double y, double w, double h)
{
    const double edge = w * 0.1;
    const double radius = w * 0.12;
    SetLinear(cr, x, y, x + w, y + h, Palette::kJadeLight, Palette::kJadeDeep);
    RoundedRect(cr, x + edge, y + edge * 1.25, w, h, radius);
    cairo_fill(cr);
    SetLinear(cr, x, y, x + w * 0.4, y + h, Palette::kIvoryLight, Palette::kIvoryShade);
    RoundedRect(cr, x, y, w, h, radius);
    FillWithRim(cr, Palette::kIvoryOutline, 3);
}

// The red dragon's mark on a tile face, drawn as a bold vertical stroke with a crossbar box.
void DragonMark(cairo_t* cr, double cx, double cy, double size)
{
    SetColor(cr, Palette::kAccentRed);
    cairo_set_line_width(cr, size * 0.16);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_rectangle(cr, cx - size * 0.45, cy - size * 0.2, size * 0.9, size * 0.5);
    cairo_stroke(cr);
    cairo_move_to(cr, cx, cy - size * 0.75);
    cairo_line_to(cr, cx, cy + size * 0.75);
    cairo_stroke(cr);
}

void DotsMark(cairo_t* cr, double cx, double cy, double size)
{
    const Rgb colors[] = {Palette::kDotBlue, Palette::kDotGreen, Palette::kDotRed};
    for (int i = 0; i < 3; ++i)
    {
        const double y = cy + (i - 1) * size * 0.62;
        Circle(cr, cx, y, size * 0.26);
        SetColor(cr, colors[i]);
        cairo_set_line_width(cr, size * 0.1);
        cairo_stroke(cr);
    }
}

void Splash(cairo_t* cr, const Fonts& fonts)
{
    // Table: deep jade, lit from above.
    cairo_pattern_t* light = cairo_pattern_create_radial(kW / 2, kH * 0.38, 60, kW / 2, kH * 0.45, kH * 0.75);
    cairo_pattern_add_color_stop_rgb(light, 0, 0.14, 0.45, 0.37);
    cairo_pattern_add_color_stop_rgb(light, 0.55, 0.05, 0.25, 0.21);
    cairo_pattern_add_color_stop_rgb(light, 1, 0.02, 0.1, 0.09);
    cairo_set_source(cr, light);
    cairo_paint(cr);
    cairo_pattern_destroy(light);

    // A faint lattice border, as on a carved table edge.
    SetColor(cr, Palette::kGold, 0.35);
    cairo_set_line_width(cr, 4);
    RoundedRect(cr, 48, 48, kW - 96, kH - 96, 36);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 2);
    RoundedRect(cr, 66, 66, kW - 132, kH - 132, 28);
    cairo_stroke(cr);

    // Three tiles fanned in the middle, the shadows first: the middle tile's shadow falls on the table, not as a
    // grey block over the face of the tile beside it.
    const double tw = 200;
    const double th = 262;
    const double baseY = kH * 0.33;
    const struct
    {
        double dx, angle;
        int mark;
    } tiles[] = {{-190, -0.16, 1}, {190, 0.16, 1}, {0, 0.0, 0}};
    const auto place = [&](const auto& t)
    {
        cairo_translate(cr, kW / 2 + t.dx, baseY + std::abs(t.dx) * 0.12);
        cairo_rotate(cr, t.angle);
    };
    for (const auto& t : tiles)
    {
        cairo_save(cr);
        place(t);
        TileShadow(cr, -tw / 2, -th / 2, tw, th);
        cairo_restore(cr);
    }
    for (const auto& t : tiles)
    {
        cairo_save(cr);
        place(t);
        Tile(cr, -tw / 2, -th / 2, tw, th);
        if (t.mark == 0)
            DragonMark(cr, 0, 0, 90);
        else
            DotsMark(cr, 0, 0, 110);
        cairo_restore(cr);
    }

    // Title, gold with a dark outline, and a soft line below.
    fonts.TextPath(cr, FontKind::LatinBold, "Mahjong", kW / 2, kH * 0.56, 190);
    SetColor(cr, Rgb::Hex(0x0b2a22));
    cairo_set_line_width(cr, 14);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    SetLinear(cr, 0, kH * 0.52, 0, kH * 0.6, Palette::kGoldGlow, Palette::kGold);
    cairo_fill(cr);
    fonts.TextPath(cr, FontKind::LatinBold, "Tile Match", kW / 2, kH * 0.63, 72);
    SetColor(cr, Palette::kIvoryLight, 0.9);
    cairo_fill(cr);
}

// ---- the game screen's atlas "Game_Atlas": button icons, the tutorial hand and prompt box, the banner

void IconStroke(cairo_t* cr, double width)
{
    SetColor(cr, Palette::kIvoryLight);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

Canvas BackIcon()
{
    Canvas c(96, 96);
    cairo_t* cr = c.cr();
    cairo_move_to(cr, 58, 20);
    cairo_line_to(cr, 30, 48);
    cairo_line_to(cr, 58, 76);
    IconStroke(cr, 14);
    return c;
}

Canvas SettingsIcon()
{
    Canvas c(96, 96);
    cairo_t* cr = c.cr();
    const double cx = 48, cy = 48;
    for (int i = 0; i < 8; ++i)
    {
        const double a = i * M_PI / 4;
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, a);
        cairo_rectangle(cr, -8, -40, 16, 18);
        cairo_restore(cr);
    }
    SetColor(cr, Palette::kIvoryLight);
    cairo_fill(cr);
    Circle(cr, cx, cy, 27);
    cairo_fill(cr);
    Circle(cr, cx, cy, 11);
    SetColor(cr, Palette::kFrameBlue);
    cairo_fill(cr);
    return c;
}

Canvas HintIcon()
{
    Canvas c(96, 96);
    cairo_t* cr = c.cr();
    Circle(cr, 48, 38, 26);
    SetColor(cr, Palette::kGoldGlow);
    FillWithRim(cr, Palette::kIvoryLight, 4);
    RoundedRect(cr, 36, 62, 24, 18, 5);
    SetColor(cr, Palette::kIvoryLight);
    cairo_fill(cr);
    cairo_move_to(cr, 40, 86);
    cairo_line_to(cr, 56, 86);
    IconStroke(cr, 6);
    return c;
}

Canvas ShuffleIcon()
{
    Canvas c(96, 96);
    cairo_t* cr = c.cr();
    cairo_arc(cr, 48, 48, 28, M_PI * 0.15, M_PI * 0.95);
    IconStroke(cr, 11);
    cairo_arc(cr, 48, 48, 28, M_PI * 1.15, M_PI * 1.95);
    IconStroke(cr, 11);
    // Arrow heads at the two ends, pointing on around the circle.
    for (double a : {M_PI * 0.95, M_PI * 1.95})
    {
        const double x = 48 + 28 * std::cos(a);
        const double y = 48 + 28 * std::sin(a);
        const double t = a + M_PI / 2;
        cairo_move_to(cr, x + 16 * std::cos(t), y + 16 * std::sin(t));
        cairo_line_to(cr, x + 13 * std::cos(t + 2.3), y + 13 * std::sin(t + 2.3));
        cairo_line_to(cr, x + 13 * std::cos(t - 2.3), y + 13 * std::sin(t - 2.3));
        cairo_close_path(cr);
        SetColor(cr, Palette::kIvoryLight);
        cairo_fill(cr);
    }
    return c;
}

Canvas CloseIcon()
{
    Canvas c(96, 96);
    cairo_t* cr = c.cr();
    cairo_move_to(cr, 28, 28);
    cairo_line_to(cr, 68, 68);
    cairo_move_to(cr, 68, 28);
    cairo_line_to(cr, 28, 68);
    IconStroke(cr, 14);
    return c;
}

// A pointing hand, finger up at the top-left corner (its tip is where the hand points).
Canvas Hand()
{
    Canvas c(140, 170);
    cairo_t* cr = c.cr();
    cairo_translate(cr, 14, 10);
    auto shape = [cr]
    {
        cairo_new_path(cr);
        RoundedRect(cr, 10, 0, 30, 90, 15);
        RoundedRect(cr, 0, 60, 110, 90, 34);
        RoundedRect(cr, 40, 40, 26, 50, 13);
        RoundedRect(cr, 66, 48, 26, 46, 13);
        RoundedRect(cr, 88, 58, 24, 40, 12);
    };
    cairo_save(cr);
    cairo_translate(cr, 5, 6);
    shape();
    SetColor(cr, Rgb::Hex(0x000000), 0.3);
    cairo_fill(cr);
    cairo_restore(cr);
    shape();
    SetColor(cr, Rgb::Hex(0xffe2c4));
    FillWithRim(cr, Rgb::Hex(0x8a5a3c), 4);
    return c;
}

// 9-slice boxes: the prompt box (ivory, gold rim) and the dialog panel (deep jade, gold rim).
Canvas Box(const Rgb& fill, const Rgb& rim, double alpha)
{
    Canvas c(120, 120);
    cairo_t* cr = c.cr();
    RoundedRect(cr, 4, 4, 112, 112, 36);
    SetColor(cr, fill, alpha);
    FillWithRim(cr, rim, 5);
    return c;
}

Canvas PerfectBanner(const Fonts& fonts)
{
    Canvas c(760, 200);
    cairo_t* cr = c.cr();
    RoundedRect(cr, 6, 30, 748, 140, 60);
    SetLinear(cr, 0, 30, 0, 170, Palette::kAccentRed, Rgb::Hex(0x8e1620));
    FillWithRim(cr, Palette::kGoldGlow, 8);
    fonts.TextPath(cr, FontKind::LatinBold, "Perfect!", 380, 100, 100);
    SetColor(cr, Rgb::Hex(0x5a0c12));
    cairo_set_line_width(cr, 10);
    cairo_stroke_preserve(cr);
    SetLinear(cr, 0, 60, 0, 140, Palette::kGoldGlow, Palette::kGold);
    cairo_fill(cr);
    return c;
}

bool WriteGameAtlas(const Fonts& fonts, const std::filesystem::path& dir)
{
    AtlasPacker packer;
    packer.Add("icon_back", BackIcon());
    packer.Add("icon_settings", SettingsIcon());
    packer.Add("icon_hint", HintIcon());
    packer.Add("icon_shuffle", ShuffleIcon());
    packer.Add("icon_close", CloseIcon());
    packer.Add("guide_hand", Hand());
    packer.Add("guide_box", Box(Palette::kIvoryLight, Palette::kGold, 0.96), 44);
    packer.Add("dialog_box", Box(Rgb::Hex(0x0f3b31), Palette::kGold, 0.97), 44);
    packer.Add("perfect_banner", PerfectBanner(fonts));
    return packer.Write(dir, "game_atlas", "game_atlas_sheet.png");
}

} // namespace

bool ScreenArt::WriteAll(const std::filesystem::path& dir)
{
    const Fonts fonts;
    if (!fonts.ok())
        return false;
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    Canvas splash(int(kW), int(kH), false);
    Splash(splash.cr(), fonts);
    if (!splash.WritePng(dir / "logo_bg.png"))
    {
        std::fprintf(stderr, "artgen: cannot write %s\n", (dir / "logo_bg.png").c_str());
        return false;
    }
    return WriteGameAtlas(fonts, dir);
}

} // namespace ArtGen
