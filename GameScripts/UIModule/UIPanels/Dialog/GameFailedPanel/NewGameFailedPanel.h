#pragma once
// The revive dialog's layout B (A/B test "TEST_Fail" group 2): the same dialog on another template, whose
// tiles-left text sits one level deeper.
#include "GameScripts/UIModule/UIPanels/Dialog/GameFailedPanel/GameFailedPanel.h"

namespace MainGame
{

class NewGameFailedPanel : public GameFailedPanel
{
    ENGINE_COMPONENT_DERIVED(NewGameFailedPanel, GameFailedPanel)
    LUMO_UI_INFO_CONFIG(NewGameFailedPanel, "NewGameFailedPanel", 0, 0)

protected:
    const char* TilesPath() const override { return "Content/Content/Image/Image/+Tiles"; }
};

} // namespace MainGame
