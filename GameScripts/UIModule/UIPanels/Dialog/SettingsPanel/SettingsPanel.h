#pragma once
// The settings dialog, opened with where it was opened from (1 home screen, 2 game screen). Minimal for now: a
// close button.
#include "Engine/Core/Ref.h"
#include "GameScripts/UIModule/Components/Base/MyButton.h"
#include "GameScripts/UIModule/UIPanels/Dialog/BaseDialogPanel/BaseDialogPanel.h"
#include "LumoFramework/Scripts/Framework/UIModule/UIInfoConfigAttribute.h"

namespace MainGame
{

class SettingsPanel : public BaseDialogPanel
{
    ENGINE_COMPONENT_DERIVED(SettingsPanel, BaseDialogPanel)
    LUMO_UI_INFO_CONFIG(SettingsPanel, "SettingsPanel", 0, 0)

public:
    void AutoUIInit() override;
    void OnPanelOpen(const Engine::Args& args) override;
    using BaseDialogPanel::OnPanelOpen;

    int from() const { return _from; }

private:
    int _from = 0;
    Engine::Ref<MyButton> Close;
};

} // namespace MainGame
