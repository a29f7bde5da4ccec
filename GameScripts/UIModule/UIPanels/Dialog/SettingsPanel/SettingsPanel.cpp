#include "GameScripts/UIModule/UIPanels/Dialog/SettingsPanel/SettingsPanel.h"

#include "GameScripts/UIModule/UIPanels/UIBind.h"

namespace MainGame
{

void SettingsPanel::AutoUIInit()
{
    Lumo::AbstractPanel::AutoUIInit();
    Close = BindChild<MyButton>(*this, "Content/+Close");
}

void SettingsPanel::OnPanelOpen(const Engine::Args& args)
{
    BaseDialogPanel::OnPanelOpen(args);
    _from = args.Get<int>(0, 0);
    if (Close)
        Close->AddListener(
            [this]
            {
                if (TryCommit())
                    CloseSelfPanel();
            });
}

} // namespace MainGame
