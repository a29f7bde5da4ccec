#pragma once
// The screen between levels: the Play button, labelled with the level to be played, opens the game screen and
// closes this one. Opened with one argument, fromGame (bool). Minimal for now: no settings button or entry fade.
#include "Engine/Core/Ref.h"
#include "Engine/UI/Text.h"
#include "GameScripts/UIModule/Components/Base/MyButton.h"
#include "LumoFramework/Scripts/Framework/UIModule/AbstractPanel.h"
#include "LumoFramework/Scripts/Framework/UIModule/UIInfoConfigAttribute.h"

namespace MainGame
{

class HomePanel : public Lumo::AbstractPanel
{
    ENGINE_COMPONENT_DERIVED(HomePanel, Lumo::AbstractPanel)
    LUMO_UI_INFO_CONFIG(HomePanel, "HomePanel", 0, 0)

public:
    void AutoUIInit() override;
    void OnPanelOpen(const Engine::Args& args) override;
    using Lumo::AbstractPanel::OnPanelOpen;

    bool fromGame() const { return _fromGame; }

private:
    void OnPlayClick();
    void UpdatePlayLabel();
    void OnLanguageChange(int key, const Engine::Args& args);

    bool _fromGame = false;
    bool _leaving = false;
    Engine::Ref<MyButton> Play;
    Engine::Ref<Engine::Text> Play_Level;
};

} // namespace MainGame
