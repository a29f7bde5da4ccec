#include "GameScripts/UIModule/UIPanels/Main/SucceedPanel/SucceedPanel.h"

#include "GameScripts/App/GameEvent.h"
#include "GameScripts/Helper/EventHelper.h"
#include "GameScripts/UIModule/UIPanels/UIBind.h"
#include "LumoFramework/Scripts/Framework/EventModule/EnumEventSystem.h"

#include <string>

namespace MainGame
{

void SucceedPanel::AutoUIInit()
{
    Lumo::AbstractPanel::AutoUIInit();
    Score = BindChild<Engine::Text>(*this, "Content/+Score");
    Next = BindChild<MyButton>(*this, "Content/+Next");
}

void SucceedPanel::OnPanelOpen(const Engine::Args& args)
{
    Lumo::AbstractPanel::OnPanelOpen(args);
    if (Score)
        Score->SetText(std::to_string(args.Get<int>(1, 0)));
    if (Next)
        Next->AddListener([this] { OnNextClick(); });
}

void SucceedPanel::OnNextClick()
{
    if (_closing)
        return;
    _closing = true;
    Lumo::EnumEventSystem::S()->Send(Mahjong::GameEvent::PlayNext);
    EventHelper::LogEvent("Ending_Suc_Level_Click");
    CloseSelfPanel();
}

} // namespace MainGame
