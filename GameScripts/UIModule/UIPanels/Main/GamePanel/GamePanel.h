#pragma once
// The screen on which levels are played; it stays open from level to level.
#include "Engine/Core/Ref.h"
#include "Engine/UI/Text.h"
#include "LumoFramework/Scripts/Framework/UIModule/AbstractPanel.h"
#include "LumoFramework/Scripts/Framework/UIModule/UIInfoConfigAttribute.h"

namespace MainGame
{

class GamePanel : public Lumo::AbstractPanel
{
    ENGINE_COMPONENT_DERIVED(GamePanel, Lumo::AbstractPanel)
    LUMO_UI_INFO_CONFIG(GamePanel, "GamePanel", 0, 0)

public:
    void AutoUIInit() override;
    void OnPanelOpen(const Engine::Args& args) override;
    using Lumo::AbstractPanel::OnPanelOpen;

    int level() const { return _level; }

private:
    int _level = 0;
    Engine::Ref<Engine::Text> Level;
};

} // namespace MainGame
