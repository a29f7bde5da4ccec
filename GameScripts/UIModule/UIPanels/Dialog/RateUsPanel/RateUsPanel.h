#pragma once
// The rating dialog, queued by RateUsMgr after levels 9 and 300 with the level's best score and the score just
// reached. This first form shows the title and a Submit button; leaving it closes the dialog. The star picker, the
// faces and the hand-over to the success screen come with the game's dialogs.
#include "Engine/Core/Ref.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/Button.h"
#include "LumoFramework/Scripts/Framework/UIModule/AbstractPanel.h"
#include "LumoFramework/Scripts/Framework/UIModule/UIInfoConfigAttribute.h"

class RateUsPanel : public Lumo::AbstractPanel
{
    ENGINE_COMPONENT_DERIVED(RateUsPanel, Lumo::AbstractPanel, Submit)
    LUMO_UI_INFO_CONFIG(RateUsPanel, "RateUsPanel", 0, 0)

public:
    Engine::Ref<Engine::Button> Submit;

    int maxScore() const { return _maxScore; }
    int score() const { return _score; }

    void AutoUIInit() override;
    void OnPanelOpen(const Engine::Args& args) override;
    using AbstractPanel::OnPanelOpen;

private:
    void OnSubmitClick();

    int _maxScore = 0;
    int _score = 0;
};
