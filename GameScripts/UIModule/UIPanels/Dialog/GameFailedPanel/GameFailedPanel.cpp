#include "GameScripts/UIModule/UIPanels/Dialog/GameFailedPanel/GameFailedPanel.h"

#include "GameScripts/App/GameEvent.h"
#include "GameScripts/UIModule/UIPanels/UIBind.h"
#include "LumoFramework/Scripts/Framework/EventModule/EnumEventSystem.h"

#include <string>

namespace MainGame
{

void GameFailedPanel::AutoUIInit()
{
    Lumo::AbstractPanel::AutoUIInit();
    Left = BindChild<Engine::Text>(*this, "Content/+Left");
    Restart = BindChild<MyButton>(*this, "Content/+Restart");
    Close = BindChild<MyButton>(*this, "Content/+Close");
}

void GameFailedPanel::OnPanelOpen(const Engine::Args& args)
{
    Lumo::AbstractPanel::OnPanelOpen(args);
    if (Left)
        Left->SetText(std::to_string(args.Get<int>(1, 0)) + " / " + std::to_string(args.Get<int>(0, 0)));
    if (Restart)
        Restart->AddListener([this] { OnRestartClick(); });
    if (Close)
        Close->AddListener([this] { OnCloseClick(); });
}

void GameFailedPanel::OnRestartClick()
{
    if (_closing)
        return;
    _closing = true;
    Lumo::EnumEventSystem::S()->Send(Mahjong::GameEvent::GameFailed);
    CloseSelfPanel();
}

void GameFailedPanel::OnCloseClick()
{
    if (_closing)
        return;
    _closing = true;
    CloseSelfPanel();
}

} // namespace MainGame
