#pragma once
// The revive dialog when no free pair is left, opened with [tiles of the level, tiles left]. Minimal for now:
// restart the level, or close and stay on the finished board.
#include "Engine/Core/Ref.h"
#include "Engine/UI/Text.h"
#include "GameScripts/UIModule/Components/Base/MyButton.h"
#include "LumoFramework/Scripts/Framework/UIModule/AbstractPanel.h"
#include "LumoFramework/Scripts/Framework/UIModule/UIInfoConfigAttribute.h"

namespace MainGame
{

class GameFailedPanel : public Lumo::AbstractPanel
{
    ENGINE_COMPONENT_DERIVED(GameFailedPanel, Lumo::AbstractPanel)
    LUMO_UI_INFO_CONFIG(GameFailedPanel, "GameFailedPanel", 0, 0)

public:
    void AutoUIInit() override;
    void OnPanelOpen(const Engine::Args& args) override;
    using Lumo::AbstractPanel::OnPanelOpen;

private:
    void OnRestartClick();
    void OnCloseClick();

    bool _closing = false;
    Engine::Ref<Engine::Text> Left;
    Engine::Ref<MyButton> Restart;
    Engine::Ref<MyButton> Close;
};

} // namespace MainGame
