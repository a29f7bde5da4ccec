#include "GameScripts/Utilities/GameUtilities.h"

#include <algorithm>

namespace GameScripts::Core::Utilities
{

int GameUtilities::GetAddScore(bool guide, int combo)
{
    if (guide)
        return 200;
    int points = std::min(50 * combo + 50, 500);
    if (combo == 5)
        points += 60;
    else if (combo == 10 || combo == 15 || combo == 20)
        points += 90;
    else if (combo >= 25 && combo % 5 == 0)
        points += 150;
    return points;
}

int GameUtilities::FormatMahjongId(int id)
{
    if (id >= 360)
        return 36;
    if (id >= 350)
        return 35;
    return id;
}

} // namespace GameScripts::Core::Utilities
