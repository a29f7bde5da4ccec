#pragma once
// The game's application manager on the scene path "Application": it supplies the four start-up steps that the
// framework's sequence runs in order. Init() (called by AppLoader in the first scene) starts that sequence; nothing
// else starts the application. The framework step opens the splash; the outside-services step waits for it, starts
// the services one per frame and hands over to the splash's own chain, which ends the start-up.
// After start-up the manager only restarts the background music when the application comes back.
#include "Engine/Core/Ref.h"
#include "Engine/Routines/Routine.h"
#include "GameScripts/UIModule/UIPanels/Main/LogoPanel/LogoPanel.h"
#include "LumoFramework/Scripts/Framework/App/AbstractApplicationMgr.h"

namespace Mahjong
{

class ApplicationMgr : public Lumo::AbstractApplicationMgr<ApplicationMgr>
{
public:
    static constexpr Lumo::TMonoSingletonName singletonName{"Application"};

    void Init();

    void ShowLogoPanel() override;
    Engine::Routine InitAppEnvironment() override;
    Engine::Routine InitThirdSDK() override;
    Engine::Routine InitFramework() override;
    Engine::Routine StartGame() override;

    MainGame::LogoPanel* logPanel() const { return _logPanel.Get(); }

protected:
    void OnApplicationPause(bool paused) override;

private:
    Engine::Ref<MainGame::LogoPanel> _logPanel;
};

} // namespace Mahjong
