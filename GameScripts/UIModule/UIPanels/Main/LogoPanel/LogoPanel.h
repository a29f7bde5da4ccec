#pragma once
// The splash screen. Its initialisation chain (DoInit) brings up, one per frame, the services the home and game
// screens need: level manager, scene configuration, the tile pool, notifications, scene pictures, haptics. It moves
// on once, when the chain has ended (a request from the 1.5 s timer before then does nothing): to the game screen
// while the saved level is 1, else to the home screen; it closes itself 0.5 s later.
#include "Engine/Core/Ref.h"
#include "Engine/Tasks/Task.h"
#include "Engine/UI/RawImage.h"
#include "GameScripts/UIModule/Components/Widgets/SafeBackground.h"
#include "LumoFramework/Scripts/Framework/UIModule/AbstractPanel.h"
#include "LumoFramework/Scripts/Framework/UIModule/UIInfoConfigAttribute.h"

#include <memory>

namespace Lumo
{
class ResLoader;
}

namespace MainGame
{

class LogoPanel : public Lumo::AbstractPanel
{
    ENGINE_COMPONENT_DERIVED(LogoPanel, Lumo::AbstractPanel)
    LUMO_UI_INFO_CONFIG(LogoPanel, "LogoPanel", 0, 0)

public:
    static constexpr float NextPanelDelay = 1.5f;
    static constexpr float CloseDelay = 0.5f;

    void AutoUIInit() override;
    void OnPanelOpen(const Engine::Args& args) override;
    using Lumo::AbstractPanel::OnPanelOpen;

    // Starts the initialisation chain and returns at once.
    void DoInit();

    bool toNext() const { return _toNext; }
    bool initStarted() const { return _initStarted; }

private:
    Engine::Task<> DelayToNextPanel();
    Engine::Task<> InitOthers();
    void InitMahjongPool();
    Engine::Task<> ToNextPanel();

    bool _toNext = false;
    bool _initStarted = false;
    bool _chainEnded = false;
    Engine::Ref<Engine::RawImage> Background_Image;
    Engine::Ref<SafeBackground> Background_SafeBackground;
    std::shared_ptr<Lumo::ResLoader> _poolLoader;
};

} // namespace MainGame
