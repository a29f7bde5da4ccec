#pragma once
// Board rules shared by the board and the level manager.
namespace GameScripts::Core::Utilities
{

class GameUtilities
{
public:
    // Points of one match; `combo` counts this match. Tutorial boards give 200 for every match.
    static int GetAddScore(bool guide, int combo);
    // The match id of a picture id: the four flowers (350..353) match as 35, the four meditations (360..363) as 36.
    static int FormatMahjongId(int id);
};

} // namespace GameScripts::Core::Utilities
