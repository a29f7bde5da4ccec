#pragma once
// What the board and its touch handler need of the screen they live on: the play state, the cancellation sources
// of the end-of-level waits, and the screen's answers to the board's reports (score, combo, level end, tutorial).
// The game screen derives from it; tests put a recording host in its place.
#include "Engine/Tasks/CancellationTokenSource.h"
#include "GameScripts/Model/GameResult.h"
#include "GameScripts/Model/GameState.h"
#include "LumoFramework/Scripts/Framework/UIModule/AbstractPanel.h"

namespace MainGame
{

class MahjongItem;

class GameBoardHost : public Lumo::AbstractPanel
{
    ENGINE_COMPONENT_DERIVED(GameBoardHost, Lumo::AbstractPanel)

public:
    GameScripts::Model::GameState gameState = GameScripts::Model::GameState::None;

    virtual void UpdateGameState(GameScripts::Model::GameState state) { gameState = state; }
    // A new source, cancelled when the screen closes.
    virtual Engine::CancellationTokenSource GetCancellationTokenSource() = 0;

    virtual void UpdateLevelState(int mergeCount, int score) = 0;
    virtual void PlayScoreChangeAnim(int score, int combo, bool perfect, bool comboSound) = 0;
    virtual void PlayComboChangeAnim(int combo, bool perfect) = 0;
    virtual void ShowPerfectCombo() = 0;
    virtual void CleanGuide() = 0;
    virtual void UpdateNextGuideLevel() = 0;
    virtual void UpdateNextLevel() = 0;
    virtual void ShowPassLevelAnim() = 0;
    virtual void GameFinished(GameScripts::Model::GameResult result) = 0;
    virtual void UpdateGuide(int guideType) = 0;
    virtual void UpdateGuideTouch(MahjongItem* item) = 0;
};

} // namespace MainGame
