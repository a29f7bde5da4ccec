#pragma once
// The screen on which levels are played; it stays open from level to level. It hosts the board, shows the
// tutorial overlay and answers the board's reports: score and matches, the score count-up, the perfect combo, the
// tutorial prompts, and the end of a level (success screen or revive dialog). The buttons react only once the
// entry has finished, 0.5 s after opening.
//
// Decisions:
// - After the tutorial boards the next board's maximum score is read for that board, not kept from the first one.
#include "Engine/Animation/ParticleSystem.h"
#include "Engine/Core/Ref.h"
#include "Engine/Tween/Tween.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "GameScripts/UIModule/Components/Base/MyButton.h"
#include "GameScripts/UIModule/Components/Game/Anim/ComboAnim.h"
#include "GameScripts/UIModule/Components/Game/GameBoard.h"
#include "GameScripts/UIModule/Components/Game/GameGuide.h"
#include "GameScripts/UIModule/Components/Game/GameTop.h"
#include "GameScripts/UIModule/Components/Game/PropItem.h"
#include "GameScripts/UIModule/UIPanels/Main/GamePanel/BaseGamePanel.h"
#include "LumoFramework/Scripts/Framework/UIModule/UIInfoConfigAttribute.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace MainGame
{

class GamePanel : public BaseGamePanel
{
    ENGINE_COMPONENT_DERIVED(GamePanel, BaseGamePanel, comboAnim, group, comboParticles)
    LUMO_UI_INFO_CONFIG(GamePanel, "GamePanel", 0, 0)

public:
    static constexpr float FadeTime = 0.5f;
    static constexpr float CreateDelay = 0.3f;
    static constexpr float EnterDelay = 0.2f;
    static constexpr float ScoreCountTime = 0.5f;
    static constexpr float CloseDelay = 0.5f;

    Engine::Ref<ComboAnim> comboAnim;
    Engine::Ref<Engine::CanvasGroup> group;
    std::vector<Engine::Ref<Engine::ParticleSystem>> comboParticles;

    void AutoUIInit() override;
    void OnPanelOpen(const Engine::Args& args) override;
    using BaseGamePanel::OnPanelOpen;
    Engine::Task<> DoClose() override;

    void CreateGame(bool guide);

    // The board's reports.
    void UpdateLevelState(int mergeCount, int score) override;
    void PlayScoreChangeAnim(int score, int combo, bool perfect, bool comboSound) override;
    void PlayComboChangeAnim(int combo, bool perfect) override;
    void ShowPerfectCombo() override;
    void CleanGuide() override;
    void UpdateNextGuideLevel() override;
    void UpdateNextLevel() override;
    void ShowPassLevelAnim() override {}
    void GameFinished(GameScripts::Model::GameResult result) override;
    void UpdateGuide(int guideType) override;
    void UpdateGuideTouch(MahjongItem* item) override;

    // The tutorial prompt key for the guide type on tutorial step `step`; "" for any other type.
    static std::string GuidePromptKey(int step, int guideType);

    int level() const { return _level; }
    int score() const { return _score; }
    int maxScore() const { return _maxScore; }
    bool entered() const { return _entered; }
    GameBoard* board() const { return GameBoard_.Get(); }
    GameGuide* guide() const { return GameGuide_GameGuide.Get(); }

protected:
    void InitEvents() override;
    void RemoveEvents() override;

private:
    void InitGame();
    void InitView();
    Engine::Task<> DelayCreateGame();
    void InitGuideUI();
    void ForEachTop(const std::function<void(GameTop&)>& action) const;
    void SettleScore();
    void InitTops();
    void ShowComboAnim(int combo, bool sound);
    void RemoveComboAnim();
    void OnLanguageChange(int key, const Engine::Args& args);
    void UpdatePropCounts();
    bool CanUseProps() const;
    void OnHintClick();
    void OnShuffleClick();
    void LogPropUse(const char* type);
    void OnUpdateProp(int key, const Engine::Args& args);
    void OnBackClick();
    void OnSettingsClick();

    void OnPlayNext(int key, const Engine::Args& args);
    void OnReviveGame(int key, const Engine::Args& args);
    void OnGameFailed(int key, const Engine::Args& args);
    void OnDebugChangeLevel(int key, const Engine::Args& args);
    void OnDebugPassLevel(int key, const Engine::Args& args);
    void OnDebugFailedLevel(int key, const Engine::Args& args);
    void LogLevelSucceed();
    void LogLevelFailed();

    int _level = 0;
    int _score = 0;
    int _maxScore = 0;
    bool _entered = false;
    std::optional<Engine::Tween> _scoreAnim;
    Engine::Ref<ComboAnim> _comboAnim;
    int _guideType = -1;
    Engine::Ref<MyButton> Back;
    Engine::Ref<GameTop> TopOld;
    Engine::Ref<GameTop> TopNew_GameTop;
    Engine::Ref<Engine::Image> TopNew_Image;
    Engine::Ref<Engine::Canvas> Combo;
    Engine::Ref<MyButton> Settings;
    Engine::Ref<MyButton> Shuffle_MyButton;
    Engine::Ref<PropItem> Shuffle_PropItem;
    Engine::Ref<MyButton> Hint_MyButton;
    Engine::Ref<PropItem> Hint_PropItem;
    Engine::Ref<GameBoard> GameBoard_;
    Engine::Ref<GameGuide> GameGuide_GameGuide;
};

} // namespace MainGame
