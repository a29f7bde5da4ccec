#pragma once
// The revive dialog's alternative layout (A/B test "TEST_Fail" group 2); minimal for now, as GameFailedPanel.
#include "GameScripts/UIModule/UIPanels/Dialog/GameFailedPanel/GameFailedPanel.h"

namespace MainGame
{

class NewGameFailedPanel : public GameFailedPanel
{
    ENGINE_COMPONENT_DERIVED(NewGameFailedPanel, GameFailedPanel)
    LUMO_UI_INFO_CONFIG(NewGameFailedPanel, "NewGameFailedPanel", 0, 0)
};

} // namespace MainGame
