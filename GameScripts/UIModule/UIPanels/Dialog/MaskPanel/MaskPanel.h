#pragma once
// The dimming layer beneath a dialog, opened by BaseDialogPanel as its dependant: everything it shows, and the taps
// it keeps from the screens below, come from its template.
#include "LumoFramework/Scripts/Framework/UIModule/AbstractPanel.h"
#include "LumoFramework/Scripts/Framework/UIModule/UIInfoConfigAttribute.h"

namespace MainGame
{

class MaskPanel : public Lumo::AbstractPanel
{
    ENGINE_COMPONENT_DERIVED(MaskPanel, Lumo::AbstractPanel)
    LUMO_UI_INFO_CONFIG(MaskPanel, "MaskPanel", 0, 0)
};

} // namespace MainGame
