#pragma once
// The face picture of a picture id, from the card atlas "Cards_Atlas". Bamboos 2 to 9 follow the A/B test
// "TEST_Mahjong_Bamboo_V18" and the winds and the red and green dragons "TEST_Mahjong_Honor_V18" (group 2 shows the
// "_b" picture, group 3 the "_c" one); a flower or meditation asked for by its match id (35, 36) shows one of its
// family's four pictures, drawn anew at every lookup. Main thread only.
#include "Engine/Core/Ref.h"
#include "Engine/Render/Sprite.h"

#include <string>

namespace GameScripts::Helper
{

class MahjongIconHelper
{
public:
    static Engine::Ref<Engine::Sprite> GetIconWithId(int id);

private:
    static Engine::Ref<Engine::Sprite> GetDefaultIcon(int id);
    // The picture name, or empty for an id without a picture.
    static std::string IconName(int id);
};

} // namespace GameScripts::Helper
