#include "GameScripts/UIModule/UIPanels/Dialog/RateUsPanel/RateUsPanel.h"

#include "GameScripts/UIModule/UIPanels/Main/SucceedPanel/SucceedPanel.h"
#include "GameScripts/UIModule/UIPanels/UIBind.h"
#include "LumoFramework/Scripts/Framework/UIModule/UIMgr.h"

namespace MainGame
{

void RateUsPanel::AutoUIInit()
{
    Lumo::AbstractPanel::AutoUIInit();
    Close = BindChild<MyButton>(*this, "Content/+Close");
}

void RateUsPanel::OnPanelOpen(const Engine::Args& args)
{
    Lumo::AbstractPanel::OnPanelOpen(args);
    _maxScore = args.Get<int>(0, 0);
    _score = args.Get<int>(1, 0);
    if (Close)
        Close->AddListener([this] { OnCloseClick(); });
}

void RateUsPanel::OnCloseClick()
{
    if (_closing)
        return;
    _closing = true;
    const int maxScore = _maxScore;
    const int score = _score;
    CloseSelfPanel();
    Lumo::UIMgr::S()->OpenPanel<SucceedPanel>(Engine::Args(maxScore, score));
}

} // namespace MainGame
