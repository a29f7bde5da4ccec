/*
 * Lays the given faces out in a grid of tile cells, adds one row of state looks and saves
 * everything as a single opaque PNG. The tile parts are drawn once and painted again for each cell
 * that needs them. A cell is a tile with a margin all round, and tile positions mean the corner
 * inside that margin.
 */
#include "ContactSheet.h"

#include "Palette.h"
#include "TileArt.h"

#include <algorithm>

namespace ArtGen
{

namespace
{

constexpr int kCellWidth = TileArt::kWidth + 2 * TileArt::kMargin;
constexpr int kCellHeight = TileArt::kHeight + 2 * TileArt::kMargin;

// One tile as the board shows it: shadow, body, face, then an optional overlay.
void DrawTile(cairo_t* cr, double x, double y, const Canvas& face, const Canvas* overlay, const Canvas* body,
              const Canvas& shadow)
{
    // Shadow and overlay start one margin up and left of the body, the face one inset inside it.
    // The painting order decides what covers what.
    Paint(cr, shadow, x - TileArt::kMargin, y - TileArt::kMargin);
    Paint(cr, *body, x, y);
    Paint(cr, face, x + TileArt::kPictureInset, y + TileArt::kPictureInset);
    if (overlay)
        Paint(cr, *overlay, x - TileArt::kMargin, y - TileArt::kMargin);
}

} // namespace

bool ContactSheet::Write(const std::vector<NamedPicture>& faces, const SvgArt& svg, int columns,
                         const std::filesystem::path& path)
{
    // The state row fills cells 0 to 4, so fewer than 5 columns would cut it off.
    const int kColumns = std::max(columns, 5);
    const Canvas body = TileArt::Body();
    const Canvas shadow = TileArt::Shadow();
    const Canvas select = TileArt::Select();
    const Canvas hint = TileArt::Hint();
    const Canvas mask = TileArt::Mask();
    const Canvas back = TileArt::Back();
    bool ok = true;
    const Canvas lock = TileArt::Lock(svg, ok);
    // Rounds up, then adds the state row: 70 faces in 12 columns give 81 / 12 = 6, plus 1 is 7.
    const int rows = static_cast<int>(faces.size() + kColumns - 1) / kColumns + 1;
    Canvas sheet(kColumns * kCellWidth, rows * kCellHeight, false);
    cairo_t* cr = sheet.cr();
    SetLinear(cr, 0, 0, 0, sheet.height(), Rgb::Hex(0x1d5c52), Rgb::Hex(0x0e3a35));
    cairo_paint(cr);
    for (size_t i = 0; i < faces.size(); ++i)
    {
        const double x = static_cast<double>(i % kColumns) * kCellWidth + TileArt::kMargin;
        const double y = static_cast<double>(i / kColumns) * kCellHeight + TileArt::kMargin;
        DrawTile(cr, x, y, faces[i].picture, nullptr, &body, shadow);
    }
    // The last row: plain, selected, hinted, locked (tinted mask at half alpha), face down.
    const double y = static_cast<double>(rows - 1) * kCellHeight + TileArt::kMargin;
    // Needs at least one face in the list.
    const Canvas& sample = faces.front().picture;
    DrawTile(cr, TileArt::kMargin, y, sample, nullptr, &body, shadow);
    DrawTile(cr, kCellWidth + TileArt::kMargin, y, sample, &select, &body, shadow);
    DrawTile(cr, 2 * kCellWidth + TileArt::kMargin, y, sample, &hint, &body, shadow);
    DrawTile(cr, 3 * kCellWidth + TileArt::kMargin, y, sample, nullptr, &body, shadow);
    cairo_save(cr);
    cairo_translate(cr, 3 * kCellWidth + TileArt::kMargin, y);
    cairo_set_source_rgba(cr, 0.08, 0.08, 0.1, 0.5);
    // The mask gives the shape and the source colour the tint. The locks are painted afterwards so
    // that they stay undimmed.
    cairo_mask_surface(cr, mask.surface(), 0, 0);
    Paint(cr, lock, 8, 90);
    Paint(cr, lock, TileArt::kFaceWidth - 80, 90);
    cairo_restore(cr);
    Paint(cr, shadow, 4 * kCellWidth, y - TileArt::kMargin);
    Paint(cr, body, 4 * kCellWidth + TileArt::kMargin, y);
    Paint(cr, back, 4 * kCellWidth + TileArt::kMargin, y);
    // A failed lock picture skips the PNG altogether, since && stops before WritePng.
    return ok && sheet.WritePng(path);
}

} // namespace ArtGen
