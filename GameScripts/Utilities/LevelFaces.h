#pragma once
// The faces a level deals from: the match ids 1 to 36 in the game's preference order, some joining only from a
// given level, and the picture ids a tile can show (the match ids, flowers 350..353 and meditations 360..363).
#include <vector>

namespace GameScripts::Core::Utilities
{

class LevelFaces
{
public:
    static constexpr int MaxFaces = 36;

    // The preference list at `level`, in order (31 faces below level 5 up to 36 from level 16).
    static std::vector<int> FacesAt(int level);
    static int FaceCountAt(int level);
    static bool IsPictureId(int id);
};

} // namespace GameScripts::Core::Utilities
