/*
 * Builds board layouts by testing the centre of each lattice cell against a shape function and
 * stacking further layers on the result. A family in the table pairs one shape with one stacking
 * rule. Build works on sets of half-tile positions, where a tile covers 2 x 2 half tiles from its
 * top left corner, and derives each layer from the one just below it. A final pass drops tiles
 * that leave the grid or clash, and the sets then become slot lists in row, column order.
 */
#include "Layouts.h"

#include <array>
#include <cmath>
#include <set>
#include <utility>

namespace LevelGen
{

namespace
{

using GameScripts::Model::LevelLayer;
using GameScripts::Model::LevelLayers;

double Abs(double x)
{
    return std::fabs(x);
}
double Radius(double u, double v)
{
    return std::sqrt(u * u + v * v);
}

// Shapes, u to the right and v downwards, both in (-1, 1).
bool Rectangle(double, double)
{
    return true;
}
bool Diamond(double u, double v)
{
    // Limits such as 1.15 are tuned to cell centres, which never reach 1. On 3 x 3 the centres are
    // -0.67, 0 and 0.67, so the corners sum to 1.33 and drop out, leaving five cells.
    return Abs(u) + Abs(v) <= 1.15;
}
bool Disc(double u, double v)
{
    return Radius(u, v) <= 1.05;
}
bool Ring(double u, double v)
{
    // On 3 x 3 only the middle cell is lost, as its radius is 0.
    const double r = Radius(u, v);
    return r <= 1.1 && r >= 0.45;
}
bool Plus(double u, double v)
{
    return Abs(u) <= 0.4 || Abs(v) <= 0.4;
}
bool Saltire(double u, double v)
{
    return Abs(Abs(u) - Abs(v)) <= 0.45;
}
bool Hourglass(double u, double v)
{
    // Narrowest at half height, where it reaches 0.3 to each side, and wider towards the top and
    // bottom.
    return Abs(u) <= Abs(v) + 0.3;
}
bool Bowtie(double u, double v)
{
    return Abs(v) <= Abs(u) + 0.3;
}
bool Frame(double u, double v)
{
    return Abs(u) >= 0.5 || Abs(v) >= 0.5;
}
bool Fortress(double u, double v)
{
    // Corner blocks and a central block, joined to the outer walls added below.
    const bool corner = Abs(u) >= 0.55 && Abs(v) >= 0.55;
    const bool keep = Abs(u) <= 0.4 && Abs(v) <= 0.4;
    return corner || keep || Abs(v) >= 0.75 || Abs(u) >= 0.8;
}
bool Bridge(double u, double v)
{
    return v <= -0.2 || Abs(u) >= 0.55;
}
bool LetterH(double u, double v)
{
    return Abs(u) >= 0.5 || Abs(v) <= 0.3;
}
bool LetterT(double u, double v)
{
    return v <= -0.3 || Abs(u) <= 0.45;
}
bool LetterU(double u, double v)
{
    return Abs(u) >= 0.5 || v >= 0.45;
}
bool LetterL(double u, double v)
{
    return u <= -0.3 || v >= 0.4;
}
bool LetterE(double u, double v)
{
    return u <= -0.4 || v <= -0.6 || v >= 0.6 || Abs(v) <= 0.2;
}
bool LetterZ(double u, double v)
{
    // v grows downwards, so u + v near 0 is the stroke from top right to bottom left.
    return v <= -0.55 || v >= 0.55 || Abs(u + v) <= 0.4;
}
bool LetterX(double u, double v)
{
    return Abs(u - v) <= 0.4 || Abs(u + v) <= 0.4;
}
bool PyramidUp(double u, double v)
{
    // The half width grows from 0.15 at the top edge to 1.15 at the bottom edge.
    return Abs(u) <= (v + 1.0) / 2.0 + 0.15;
}
bool PyramidDown(double u, double v)
{
    return Abs(u) <= (1.0 - v) / 2.0 + 0.15;
}
bool Heart(double u, double v)
{
    const double x = u * 1.1;
    // The heart curve has its lobes at positive y while v grows downwards, hence the minus sign.
    // The 0.2 moves it down, because the lobes reach further from the origin than the tip.
    const double y = -v * 1.1 + 0.2;
    const double a = x * x + y * y - 1.0;
    return a * a * a - x * x * y * y * y <= 0.0;
}
bool Butterfly(double u, double v)
{
    return Abs(v) <= Abs(u) * 1.2 + 0.15 && Radius(u, v) <= 1.2;
}
bool Fish(double u, double v)
{
    const bool body = (u + 0.2) * (u + 0.2) / 0.6 + v * v / 0.55 <= 1.0;
    // A wedge that opens to the right: half height 0.13 at u = 0.55 and 0.65 at u = 0.95.
    const bool tail = u >= 0.55 && Abs(v) <= (u - 0.45) * 1.3;
    return body || tail;
}
bool Cat(double u, double v)
{
    const bool head = u * u + (v - 0.15) * (v - 0.15) <= 0.7;
    const bool ears = v <= -0.45 && Abs(Abs(u) - 0.55) <= 0.3;
    return head || ears;
}
bool Turtle(double u, double v)
{
    const bool shell = u * u / 0.55 + v * v / 0.45 <= 1.0;
    const bool head = v <= -0.6 && Abs(u) <= 0.2;
    // Four legs at once: both absolute values mirror one block, with u between 0.5 and 0.9, into
    // each corner.
    const bool legs = Abs(v) >= 0.5 && Abs(Abs(u) - 0.7) <= 0.2;
    return shell || head || legs;
}
bool Stripes(double, double v)
{
    // v + 1 lies between 0 and 2, so the floor gives bands 0 to 4 and the even ones form three
    // stripes. v = -0.7 falls in band 0 and stays, v = -0.5 falls in band 1 and goes.
    return static_cast<int>(std::floor((v + 1.0) * 2.5)) % 2 == 0;
}
bool Columns(double u, double)
{
    return static_cast<int>(std::floor((u + 1.0) * 2.5)) % 2 == 0;
}
bool Islands(double u, double v)
{
    return Abs(u) >= 0.2 && Abs(v) >= 0.2;
}
bool Arrow(double u, double v)
{
    // The head widens from 0.1 at the tip to 1.1 at half height, then the narrow shaft follows.
    return (v <= 0.0 && Abs(u) <= v + 1.1) || (v > 0.0 && Abs(u) <= 0.35);
}
bool Crescent(double u, double v)
{
    // A disc with a second disc, centred at u = 0.55, cut out of it, so the opening faces right.
    return Radius(u, v) <= 1.05 && Radius(u - 0.55, v) >= 0.75;
}
bool Steps(double u, double v)
{
    return v >= u - 0.2;
}
bool Star(double u, double v)
{
    const double r = Radius(u, v);
    const double angle = std::atan2(v, u);
    // The absolute cosine of 2.5 times the angle peaks five times per turn, giving five points.
    // The edge runs between radius 0.55 and 1.05, with one point to the right at angle 0.
    return r <= 0.55 + 0.5 * std::pow(std::fabs(std::cos(2.5 * angle)), 3.0);
}
bool Wave(double u, double v)
{
    // 3.1 is close to pi, so the band swings through about one full period across the board.
    return Abs(v - 0.5 * std::sin(u * 3.1)) <= 0.5;
}
bool Temple(double u, double v)
{
    return v >= 0.3 || (v >= -0.3 && Abs(u) <= 0.7) || Abs(u) <= 0.3;
}

// The position in this table is the family number that the level plan computes. Reordering or
// inserting rows gives existing levels other shapes, and a new size also changes the modulo.
const std::array<Family, 36> kFamilies = {{
    {"turtle pyramid", Rectangle, Stacking::Erode, false},
    {"half pyramid", Rectangle, Stacking::Offset, false},
    {"diamond", Diamond, Stacking::Erode, false},
    {"disc", Disc, Stacking::Shrink, false},
    {"ring", Ring, Stacking::Towers, false},
    {"plus", Plus, Stacking::Erode, false},
    {"saltire", Saltire, Stacking::Towers, false},
    {"hourglass", Hourglass, Stacking::Shrink, false},
    {"bowtie", Bowtie, Stacking::Offset, false},
    {"frame", Frame, Stacking::Towers, false},
    {"fortress", Fortress, Stacking::Towers, false},
    {"bridge", Bridge, Stacking::Offset, false},
    {"letter H", LetterH, Stacking::Towers, false},
    {"letter T", LetterT, Stacking::Erode, false},
    {"letter U", LetterU, Stacking::Towers, false},
    {"letter L", LetterL, Stacking::Offset, false},
    {"letter E", LetterE, Stacking::Towers, false},
    {"letter Z", LetterZ, Stacking::Towers, false},
    {"letter X", LetterX, Stacking::Shrink, false},
    {"pyramid", PyramidUp, Stacking::Shrink, true},
    {"funnel", PyramidDown, Stacking::Shrink, true},
    {"heart", Heart, Stacking::Shrink, false},
    {"butterfly", Butterfly, Stacking::Offset, false},
    {"fish", Fish, Stacking::Erode, false},
    {"cat", Cat, Stacking::Shrink, false},
    {"turtle", Turtle, Stacking::Erode, false},
    {"stripes", Stripes, Stacking::Towers, true},
    {"columns", Columns, Stacking::Towers, false},
    {"islands", Islands, Stacking::Offset, false},
    {"arrow", Arrow, Stacking::Shrink, false},
    {"crescent", Crescent, Stacking::Towers, false},
    {"steps", Steps, Stacking::Offset, false},
    {"star", Star, Stacking::Shrink, false},
    {"wave", Wave, Stacking::Towers, true},
    {"temple", Temple, Stacking::Erode, false},
    {"brick wall", Rectangle, Stacking::Shrink, true},
}};

using Cell = std::pair<int, int>; // (row, col) on the half-tile grid

// Two tiles overlap when their rows and columns both differ by at most 1, so the nine positions
// around the cell are probed. (4, 4) clashes with (5, 5) but not with (4, 6).
bool SameLayerClash(const std::set<Cell>& layer, Cell cell)
{
    for (int dr = -1; dr <= 1; ++dr)
    {
        for (int dc = -1; dc <= 1; ++dc)
        {
            if (layer.contains({cell.first + dr, cell.second + dc}))
                return true;
        }
    }
    return false;
}

} // namespace

int Layouts::FamilyCount()
{
    return static_cast<int>(kFamilies.size());
}

const Family& Layouts::FamilyAt(int index)
{
    // An index past the end wraps around: 36 gives family 0.
    return kFamilies[static_cast<size_t>(index) % kFamilies.size()];
}

int Layouts::SlotCount(const LevelLayers& layers)
{
    int count = 0;
    for (const auto& [key, list] : layers)
        count += static_cast<int>(list.size());
    return count;
}

// Rows must not exceed 8, and columns 9 or 8 with bricks, or the centring offsets turn negative.
// Returns an empty map when the shape covers no cell. Fewer layers than maxLayers come back when
// the stacking runs out of tiles.
LevelLayers Layouts::Build(const Family& family, int rows, int cols, int maxLayers)
{
    // The lattice is centred on the grid: 8 x 9 whole tiles fit (7 x 8 when odd rows shift half a tile).
    const int width = 2 * cols + (family.bricks && rows > 1 ? 1 : 0);
    const int top = (16 - 2 * rows) / 2;
    const int left = (18 - width) / 2;
    auto cellOf = [&](int r, int c) -> Cell { return {top + 2 * r, left + 2 * c + (family.bricks && r % 2 ? 1 : 0)}; };
    auto inShape = [&](int r, int c, double scale)
    {
        // With 4 columns the first centre is at -0.75. Dividing by a scale of 0.86 moves it out to
        // about -0.87, so a smaller scale draws a smaller shape.
        const double u = ((c + 0.5) / cols * 2.0 - 1.0) / scale;
        const double v = ((r + 0.5) / rows * 2.0 - 1.0) / scale;
        return Abs(u) < 1.0 && Abs(v) < 1.0 && family.shape(u, v);
    };

    std::vector<std::set<Cell>> layers;
    std::set<Cell> base;
    for (int r = 0; r < rows; ++r)
    {
        for (int c = 0; c < cols; ++c)
        {
            if (inShape(r, c, 1.0))
                base.insert(cellOf(r, c));
        }
    }
    if (base.empty())
        return {};
    layers.push_back(base);
    while (static_cast<int>(layers.size()) < maxLayers)
    {
        // This reference is only good until the push_back at the end of the pass, which may
        // reallocate the vector.
        const std::set<Cell>& below = layers.back();
        const int k = static_cast<int>(layers.size());
        std::set<Cell> next;
        for (const Cell& cell : below)
        {
            const auto [row, col] = cell;
            switch (family.stacking)
            {
            case Stacking::Erode:
                // A border tile lacks a neighbour and is not repeated: a 5 x 5 rectangle carries 3
                // x 3, then a single tile, then nothing.
                if (below.contains({row - 2, col}) && below.contains({row + 2, col}) &&
                    (below.contains({row, col - 2}) || below.contains({row - 2, col - 1})) &&
                    (below.contains({row, col + 2}) || below.contains({row + 2, col + 1})))
                    next.insert(cell);
                break;
            case Stacking::Offset:
                // The current cell is the top left of a full 2 x 2 block, so 4 x 4 carries 3 x 3,
                // then 2 x 2, then 1.
                if (below.contains({row, col + 2}) && below.contains({row + 2, col}) &&
                    below.contains({row + 2, col + 2}))
                    next.insert({row + 1, col + 1});
                break;
            case Stacking::Shrink:
                // Takes everything for now; the smaller shape needs lattice indices and is applied
                // after this loop.
                next.insert(cell);
                break;
            case Stacking::Towers:
                // Drops every third diagonal, and k moves the dropped one each time. Layers 1 and
                // 2 remove two of the three diagonals and layer 3 the last, so towers stop at
                // three layers whatever maxLayers says.
                if ((row / 2 + col / 2 + k) % 3 != 0)
                    next.insert(cell);
                break;
            }
        }
        if (family.stacking == Stacking::Shrink)
        {
            std::set<Cell> shrunk;
            // Falls from 0.86 for layer 1 to 0.30 for layer 5. Layer 6 would get 0.16, which skips
            // the loop and ends the stack.
            const double scale = 1.0 - 0.14 * k;
            for (int r = 0; r < rows && scale > 0.2; ++r)
            {
                for (int c = 0; c < cols; ++c)
                {
                    const Cell cell = cellOf(r, c);
                    if (next.contains(cell) && inShape(r, c, scale))
                        shrunk.insert(cell);
                }
            }
            next = std::move(shrunk);
        }
        // Keep whole tiles of one layer apart even where brick rows and offsets meet.
        std::set<Cell> placed;
        for (const Cell& cell : next)
        {
            // A tile spans two half tiles, so 14 and 16 are the last positions inside 16 x 18. In
            // a clash the tile that comes first in row, column order stays.
            if (cell.first <= 14 && cell.second <= 16 && !SameLayerClash(placed, cell))
                placed.insert(cell);
        }
        // Stopping here keeps empty layers out and the layer keys without gaps.
        if (placed.empty())
            break;
        layers.push_back(std::move(placed));
    }

    LevelLayers result;
    for (size_t k = 0; k < layers.size(); ++k)
    {
        std::vector<LevelLayer>& list = result[static_cast<int>(k)];
        // The group stays 0 because each seed brings its own ids, matched to slots by this order.
        for (const auto& [row, col] : layers[k])
            list.emplace_back(row, col, 0);
    }
    return result;
}

} // namespace LevelGen
