/*
 * Filters one constant table by unlock level. The list and the count apply the same test to the
 * same rows, so they agree for any level.
 */
#include "GameScripts/Utilities/LevelFaces.h"

#include <array>

namespace GameScripts::Core::Utilities
{

namespace
{

struct Face
{
    int id;
    int fromLevel;
};

// Row order is the order of the dealt list, so a late face joins in the middle: at level 6, face
// 33 becomes fifth and pushes 34 and those after it back by one.
constexpr std::array<Face, LevelFaces::MaxFaces> kPreference = {{
    {1, 0},  {10, 0}, {19, 0}, {32, 0}, {33, 6}, {34, 0}, {2, 0},  {20, 0}, {8, 0},  {27, 12}, {3, 0},  {13, 16},
    {26, 0}, {22, 0}, {5, 0},  {28, 0}, {21, 0}, {36, 5}, {6, 0},  {31, 0}, {35, 9}, {12, 0},  {7, 0},  {11, 0},
    {4, 0},  {23, 0}, {9, 0},  {17, 0}, {24, 0}, {29, 0}, {16, 0}, {25, 0}, {14, 0}, {30, 0},  {15, 0}, {18, 0},
}};

} // namespace

std::vector<int> LevelFaces::FacesAt(int level)
{
    std::vector<int> faces;
    faces.reserve(kPreference.size());
    for (const Face& face : kPreference)
    {
        if (level >= face.fromLevel)
            faces.push_back(face.id);
    }
    return faces;
}

// Counts without building the list. At level 9 it is the 31 rows from level 0 plus faces 36, 33
// and 35, so 34.
int LevelFaces::FaceCountAt(int level)
{
    int count = 0;
    for (const Face& face : kPreference)
        count += level >= face.fromLevel ? 1 : 0;
    return count;
}

bool LevelFaces::IsPictureId(int id)
{
    return (id >= 1 && id <= MaxFaces) || (id >= 350 && id <= 353) || (id >= 360 && id <= 363);
}

} // namespace GameScripts::Core::Utilities
