#pragma once
// The rating dialog, queued by RateUsMgr after levels 9 and 300 with the level's best score and the score just
// reached. This first form asks its question and offers Continue (the X of the full dialog), which closes it and
// opens the success screen with the two scores, as every way out of the dialog does. The star picker, the faces
// and Submit come with the game's dialogs.
#include "Engine/Core/Ref.h"
#include "GameScripts/UIModule/Components/Base/MyButton.h"
#include "LumoFramework/Scripts/Framework/UIModule/AbstractPanel.h"
#include "LumoFramework/Scripts/Framework/UIModule/UIInfoConfigAttribute.h"

namespace MainGame
{

class RateUsPanel : public Lumo::AbstractPanel
{
    ENGINE_COMPONENT_DERIVED(RateUsPanel, Lumo::AbstractPanel)
    LUMO_UI_INFO_CONFIG(RateUsPanel, "RateUsPanel", 0, 0)

public:
    void AutoUIInit() override;
    void OnPanelOpen(const Engine::Args& args) override;
    using Lumo::AbstractPanel::OnPanelOpen;

    int maxScore() const { return _maxScore; }
    int score() const { return _score; }

private:
    void OnCloseClick();

    int _maxScore = 0;
    int _score = 0;
    bool _closing = false;
    Engine::Ref<MyButton> Close;
};

} // namespace MainGame
