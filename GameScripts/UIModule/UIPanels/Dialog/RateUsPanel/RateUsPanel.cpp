#include "GameScripts/UIModule/UIPanels/Dialog/RateUsPanel/RateUsPanel.h"

#include "Engine/Events/Delegate.h"

void RateUsPanel::AutoUIInit()
{
    AbstractPanel::AutoUIInit();
    if (Submit)
        Submit->onClick() += Engine::Delegate<void()>::Bind(this, &RateUsPanel::OnSubmitClick);
}

void RateUsPanel::OnPanelOpen(const Engine::Args& args)
{
    AbstractPanel::OnPanelOpen(args);
    _maxScore = args.Get<int>(0, 0);
    _score = args.Get<int>(1, 0);
}

void RateUsPanel::OnSubmitClick()
{
    CloseSelfPanel();
}
