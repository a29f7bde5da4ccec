#pragma once
// Layout families: each is a shape on a lattice of whole tiles plus a way of stacking the layers above it, and can
// be built at any lattice size that fits the 16 x 18 half-tile grid. Layouts never overlap two slots of one layer
// and never leave a layer empty; layer keys run 0..n-1.
#include "GameScripts/Model/LevelInfo.h"

#include <string>

namespace LevelGen
{

enum class Stacking
{
    Erode,  // each layer sits exactly on the tiles of the one below that have all four lattice neighbours
    Offset, // each layer sits on the joints of full 2 x 2 blocks below, half a tile down and right
    Shrink, // each layer is the family's shape drawn smaller, on the tiles below
    Towers, // each layer keeps every other tile of the one below (in a checker), exactly on top
};

struct Family
{
    const char* name;
    // Whether the lattice cell at normalised (u, v) in (-1, 1) x (-1, 1) belongs to the shape; u grows right, v down.
    bool (*shape)(double u, double v);
    Stacking stacking;
    bool bricks; // odd lattice rows shift half a tile right
};

class Layouts
{
public:
    static int FamilyCount();
    static const Family& FamilyAt(int index);
    // The layout of `family` on a lattice of `rows` x `cols` tiles with at most `maxLayers` layers.
    static GameScripts::Model::LevelLayers Build(const Family& family, int rows, int cols, int maxLayers);
    static int SlotCount(const GameScripts::Model::LevelLayers& layers);
};

} // namespace LevelGen
