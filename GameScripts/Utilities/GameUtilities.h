#pragma once
// Board rules shared by the board and the level manager.
namespace GameScripts::Core::Utilities
{

class GameUtilities
{
public:
    // Points of one match; `combo` counts this match. Tutorial boards give 200 for every match.
    static int GetAddScore(bool guide, int combo);
};

} // namespace GameScripts::Core::Utilities
