#pragma once
// The success screen after a won level, opened with [best score, score]. Minimal for now: the score and the next
// button, which starts the next level on the game screen.
#include "Engine/Core/Ref.h"
#include "Engine/UI/Text.h"
#include "GameScripts/UIModule/Components/Base/MyButton.h"
#include "LumoFramework/Scripts/Framework/UIModule/AbstractPanel.h"
#include "LumoFramework/Scripts/Framework/UIModule/UIInfoConfigAttribute.h"

namespace MainGame
{

class SucceedPanel : public Lumo::AbstractPanel
{
    ENGINE_COMPONENT_DERIVED(SucceedPanel, Lumo::AbstractPanel)
    LUMO_UI_INFO_CONFIG(SucceedPanel, "SucceedPanel", 0, 0)

public:
    void AutoUIInit() override;
    void OnPanelOpen(const Engine::Args& args) override;
    using Lumo::AbstractPanel::OnPanelOpen;

private:
    void OnNextClick();

    bool _closing = false;
    Engine::Ref<Engine::Text> Score;
    Engine::Ref<MyButton> Next;
};

} // namespace MainGame
