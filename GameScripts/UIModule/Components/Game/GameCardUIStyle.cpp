/*
 * Picks one of two sprites for an image, once at start, by the player's A/B test group.
 */
#include "GameScripts/UIModule/Components/Game/GameCardUIStyle.h"

#include "GameScripts/ABTest/ABTestMgr.h"

namespace MainGame
{

void GameCardUIStyle::Start()
{
    if (!image)
        return;
    const int group = ABTestMgr::S()->GetABTestGroup("TEST_Mahjong_Landscape");
    image->SetSprite(group == 2 || group == 3 ? newUI.Get() : defUI.Get());
}

} // namespace MainGame
