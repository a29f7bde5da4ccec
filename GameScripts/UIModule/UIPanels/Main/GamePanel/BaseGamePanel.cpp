/*
 * Ties the played-time clock, the board's cancellable waits and the screen's leaving to the
 * panel's life. Opening calls the derived InitEvents, and closing runs HandlerPanelClose, which
 * calls RemoveEvents and cancels the waits still listed in _cts. ToHome sets the order for
 * leaving: home screen first, then the derived DoClose, then this panel.
 */
#include "GameScripts/UIModule/UIPanels/Main/GamePanel/BaseGamePanel.h"

#include "GameScripts/Helper/AdsHelper.h"
#include "GameScripts/Helper/PanelHelper.h"
#include "GameScripts/Manager/LevelMgr.h"

#include <algorithm>

namespace MainGame
{

using GameScripts::Model::GameState;

void BaseGamePanel::UpdateGameState(GameState state)
{
    // States other than Gaming and Finished leave the clock as it was.
    gameState = state;
    if (state == GameState::Gaming)
        _recordTime = true;
    else if (state == GameState::Finished)
        _recordTime = false;
}

void BaseGamePanel::Update()
{
    if (_recordTime)
        Manager::LevelMgr::S()->UpdatePlayedTime();
}

// Each source handed out stays listed until CancelWait or CancelAllWaits removes it, so a finished
// wait should be given back through CancelWait.
Engine::CancellationTokenSource BaseGamePanel::GetCancellationTokenSource()
{
    Engine::CancellationTokenSource source;
    _cts.push_back(source);
    return source;
}

void BaseGamePanel::CancelWait(Engine::CancellationTokenSource source)
{
    if (!source.IsCancellationRequested())
        source.Cancel();
    std::erase(_cts, source);
}

void BaseGamePanel::CancelAllWaits()
{
    for (Engine::CancellationTokenSource& source : _cts)
        if (!source.IsCancellationRequested())
            source.Cancel();
    _cts.clear();
}

void BaseGamePanel::ShowInterstitialAd(bool win)
{
    AdsHelper::S()->ShowInterstitial(win, false);
}

void BaseGamePanel::OnPanelOpen(const Engine::Args& args)
{
    GameBoardHost::OnPanelOpen(args);
    InitEvents();
}

void BaseGamePanel::HandlerPanelClose()
{
    if (_cleanedUp)
        return;
    _cleanedUp = true;
    RemoveEvents();
    CancelAllWaits();
}

void BaseGamePanel::OnClose()
{
    GameBoardHost::OnClose();
    HandlerPanelClose();
}

Engine::Task<> BaseGamePanel::ToHome()
{
    if (_closing)
        co_return;
    // Set before the first wait, so a second call during the closing animation returns at once.
    _closing = true;
    PanelHelper::ShowHomePanel(true);
    co_await DoClose();
    CloseSelfPanel();
}

Engine::Task<> BaseGamePanel::DoClose()
{
    co_return;
}

} // namespace MainGame
