#pragma once
// The base of the game screen: the play state the board reads and writes, the played-time clock that runs while
// Gaming, the cancellation sources of the board's end-of-level waits (all cancelled when the screen closes), and the
// road back to the home screen.
//
// Decisions:
// - Leaving runs once: a second request while the screen closes is ignored, and the close's clean-up (events
//   removed, waits cancelled) runs once however the screen is torn down.
#include "Engine/Tasks/CancellationTokenSource.h"
#include "Engine/Tasks/Task.h"
#include "GameScripts/UIModule/Components/Game/GameBoardHost.h"

#include <vector>

namespace MainGame
{

class BaseGamePanel : public GameBoardHost
{
    ENGINE_COMPONENT_DERIVED(BaseGamePanel, GameBoardHost)

public:
    void UpdateGameState(GameScripts::Model::GameState state) override;
    Engine::CancellationTokenSource GetCancellationTokenSource() override;
    void CancelWait(Engine::CancellationTokenSource source);
    void CancelAllWaits();
    void ShowInterstitialAd(bool win);
    // The close's clean-up without the framework's hook.
    void HandlerPanelClose();
    // Opens the home screen, then closes this one once DoClose has finished. Runs once.
    Engine::Task<> ToHome();
    virtual Engine::Task<> DoClose();

    bool recordTime() const { return _recordTime; }
    bool closing() const { return _closing; }

    void OnPanelOpen(const Engine::Args& args) override;
    using GameBoardHost::OnPanelOpen;
    void OnClose() override;

protected:
    virtual void InitEvents() = 0;
    virtual void RemoveEvents() = 0;
    void Update() override;

private:
    bool _recordTime = false;
    bool _closing = false;
    bool _cleanedUp = false;
    std::vector<Engine::CancellationTokenSource> _cts;
};

} // namespace MainGame
