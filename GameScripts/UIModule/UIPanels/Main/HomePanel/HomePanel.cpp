#include "GameScripts/UIModule/UIPanels/Main/HomePanel/HomePanel.h"

#include "GameScripts/Manager/LevelMgr.h"
#include "GameScripts/UIModule/UIPanels/Main/GamePanel/GamePanel.h"
#include "GameScripts/UIModule/UIPanels/UIBind.h"
#include "LumoFramework/Scripts/Framework/EventModule/EngineEventID.h"
#include "LumoFramework/Scripts/Framework/I18NModule/I18NMgr.h"
#include "LumoFramework/Scripts/Framework/UIModule/UIMgr.h"

namespace MainGame
{

void HomePanel::AutoUIInit()
{
    Lumo::AbstractPanel::AutoUIInit();
    Play = BindChild<MyButton>(*this, "+Play");
    Play_Level = BindChild<Engine::Text>(*this, "+Play/+Level");
}

void HomePanel::OnPanelOpen(const Engine::Args& args)
{
    Lumo::AbstractPanel::OnPanelOpen(args);
    _fromGame = args.Get<bool>(0, false);
    UpdatePlayLabel();
    if (Play)
        Play->AddListener([this] { OnPlayClick(); });
    RegisterEvent(Lumo::EngineEventID::OnLanguageChange, Lumo::OnEvent::Bind(this, &HomePanel::OnLanguageChange));
}

void HomePanel::UpdatePlayLabel()
{
    if (Play_Level)
        Play_Level->SetText(Lumo::I18NMgr::S()->GetCurrentLanguageStr("Ending_Suc_Next",
                                                                      Engine::Args(Manager::LevelMgr::S()->Level())));
}

void HomePanel::OnLanguageChange(int key, const Engine::Args& args)
{
    (void)key;
    (void)args;
    UpdatePlayLabel();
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
