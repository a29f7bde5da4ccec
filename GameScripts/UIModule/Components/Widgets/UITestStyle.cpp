/*
 * Asks for the test group once in Start; a missing `image` skips the lookup altogether.
 */
#include "GameScripts/UIModule/Components/Widgets/UITestStyle.h"

#include "GameScripts/ABTest/ABTestMgr.h"

namespace MainGame
{

void UITestStyle::Start()
{
    if (image)
        image->SetSprite(ABTestMgr::S()->GetABTestGroup(kTest) == 2 ? newUI.Get() : defUI.Get());
}

} // namespace MainGame
