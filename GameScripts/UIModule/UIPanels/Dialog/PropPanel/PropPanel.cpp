#include "GameScripts/UIModule/UIPanels/Dialog/PropPanel/PropPanel.h"

#include "GameScripts/UIModule/UIPanels/UIBind.h"

namespace MainGame
{

void PropPanel::AutoUIInit()
{
    Lumo::AbstractPanel::AutoUIInit();
    Close = BindChild<MyButton>(*this, "Content/+Close");
}

void PropPanel::OnPanelOpen(const Engine::Args& args)
{
    Lumo::AbstractPanel::OnPanelOpen(args);
    _rewardType = args.Get<RewardType>(0, RewardType::None);
    if (Close)
        Close->AddListener(
            [this]
            {
                if (_closing)
                    return;
                _closing = true;
                CloseSelfPanel();
            });
}

} // namespace MainGame
