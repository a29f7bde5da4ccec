#include "GameScripts/UIModule/UIPanels/Main/GamePanel/GamePanel.h"

#include "GameScripts/Manager/LevelMgr.h"
#include "GameScripts/UIModule/UIPanels/UIBind.h"

#include <string>

namespace MainGame
{

void GamePanel::AutoUIInit()
{
    Lumo::AbstractPanel::AutoUIInit();
    Level = BindChild<Engine::Text>(*this, "GameArea/+Level");
}

void GamePanel::OnPanelOpen(const Engine::Args& args)
{
    Lumo::AbstractPanel::OnPanelOpen(args);
    _level = Manager::LevelMgr::S()->UpdateGameLevel();
    if (Level)
        Level->SetText("Level " + std::to_string(_level));
}

} // namespace MainGame
