#pragma once
// Re-proves a folder of level files ("level{N}" and "new_guide_level_{N}", with or without ".bytes"): each must
// decrypt, parse, pass the game's own validation, store its true slot count, keep layer keys 0..n-1 ascending,
// never overlap two slots of one layer, and every seed entry must be solvable. "turn_config.json" in the folder
// gives the face-down counts, which must stay below the slot count.
#include <string>

namespace LevelGen
{

class Checker
{
public:
    // Prints one line per level and a summary; 0 when every level passes.
    static int Run(const std::string& folder, int threads);
};

} // namespace LevelGen
