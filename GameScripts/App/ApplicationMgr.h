#pragma once
// The game's application manager on the scene path "Application": it supplies the four start-up steps that the
// framework's sequence runs in order. Init() (called by AppLoader in the first scene) starts that sequence; nothing
// else starts the application.
// The framework, outside-service and splash steps gain their calls as the resource, UI, localisation, store,
// analytics and ad layers are built; until then each keeps its frame structure.
#include "Engine/Routines/Routine.h"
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
};

} // namespace Mahjong
