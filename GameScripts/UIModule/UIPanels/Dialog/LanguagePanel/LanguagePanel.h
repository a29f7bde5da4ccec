#pragma once
// The language dialog: one item per language, the current one marked. Choosing another language changes it at once
// (every self-translating text follows), re-marks the items and tells the notification plug-in; the dialog stays
// open. X reopens the settings dialog with the first origin and closes this one, once.
#include "Engine/Core/Ref.h"
#include "GameScripts/UIModule/Components/Base/MyButton.h"
#include "GameScripts/UIModule/UIPanels/Dialog/BaseDialogPanel/BaseDialogPanel.h"
#include "GameScripts/UIModule/UIPanels/Dialog/LanguagePanel/LanguageItem.h"
#include "LumoFramework/Scripts/Framework/UIModule/UIInfoConfigAttribute.h"

#include <vector>

namespace MainGame
{

class LanguagePanel : public BaseDialogPanel
{
    ENGINE_COMPONENT_DERIVED(LanguagePanel, BaseDialogPanel, items)
    LUMO_UI_INFO_CONFIG(LanguagePanel, "LanguagePanel", 0, 0)

public:
    std::vector<Engine::Ref<LanguageItem>> items;

    void AutoUIInit() override;
    void OnPanelOpen(const Engine::Args& args) override;
    using BaseDialogPanel::OnPanelOpen;

    int from() const { return _from; }

private:
    void OnLanguageItemClick(Lumo::AllLanguage lan);
    void OnCloseClick();

    int _from = 0;
    Engine::Ref<MyButton> Close;
};

} // namespace MainGame
