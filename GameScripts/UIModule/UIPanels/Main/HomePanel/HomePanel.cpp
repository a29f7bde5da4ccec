#include "GameScripts/UIModule/UIPanels/Main/HomePanel/HomePanel.h"

#include "GameScripts/Manager/LevelMgr.h"
#include "GameScripts/UIModule/UIPanels/Main/GamePanel/GamePanel.h"
#include "GameScripts/UIModule/UIPanels/UIBind.h"
#include "LumoFramework/Scripts/Framework/UIModule/UIMgr.h"

#include <string>

namespace MainGame
{

void HomePanel::AutoUIInit()
{
    Lumo::AbstractPanel::AutoUIInit();
    Play = BindChild<Engine::Button>(*this, "+Play");
    Play_Level = BindChild<Engine::Text>(*this, "+Play/+Level");
}

void HomePanel::OnPanelOpen(const Engine::Args& args)
{
    Lumo::AbstractPanel::OnPanelOpen(args);
    _fromGame = args.Get<bool>(0, false);
    if (Play_Level)
        Play_Level->SetText("Level " + std::to_string(Manager::LevelMgr::S()->Level()));
    if (Play)
        Play->onClick() += [this] { OnPlayClick(); };
}

void HomePanel::OnPlayClick()
{
    if (_leaving)
        return;
    _leaving = true;
    Lumo::UIMgr::S()->OpenPanel<GamePanel>();
    CloseSelfPanel();
}

} // namespace MainGame
