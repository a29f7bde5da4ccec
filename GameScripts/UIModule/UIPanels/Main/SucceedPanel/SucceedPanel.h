#pragma once
// The screen over the game screen after a won level, opened with [maximum score, score]: the score with its
// verdict, a ten-step bar towards the gift of every tenth level (the gift page opens on that level), and Next,
// which goes to the scene-change screen when the background changes after this level, else to the next level.
// The entrance timeline of the chosen layout calls UpdateProgress once and OnEnterAnimFinished at its end; Next
// ignores taps until then.
//
// Decisions:
// - Next commits once: later taps are ignored, so no interstitial, event or close runs twice.
// - The gift page's 1 s wait and the page's ad-loaded handler end when the screen closes.
// Main thread only.
#include "Engine/Animation/Animator.h"
#include "Engine/Animation/BoneFollower.h"
#include "Engine/Animation/PlayableDirector.h"
#include "Engine/Animation/SkeletonGraphic.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/Tasks/CancellationTokenSource.h"
#include "Engine/Tasks/Task.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "GameScripts/UIModule/Components/Base/MyButton.h"
#include "GameScripts/UIModule/Components/Succeed/RewardPage.h"
#include "GameScripts/UIModule/Components/Succeed/RewardProgress.h"
#include "GameScripts/UIModule/Components/Succeed/TopSpineAnim.h"
#include "LumoFramework/Scripts/Framework/I18NModule/LanguageDefine.h"
#include "LumoFramework/Scripts/Framework/I18NModule/MyTMP.h"
#include "LumoFramework/Scripts/Framework/UIModule/AbstractPanel.h"
#include "LumoFramework/Scripts/Framework/UIModule/UIInfoConfigAttribute.h"

#include <string>

namespace MainGame
{

class SucceedPanel : public Lumo::AbstractPanel
{
    ENGINE_COMPONENT_DERIVED(SucceedPanel, Lumo::AbstractPanel)
    LUMO_UI_INFO_CONFIG(SucceedPanel, "SucceedPanel", 0, 0)

public:
    static constexpr int ProgressSteps = 10;
    static constexpr float ProgressFillTime = 0.1f;
    static constexpr float RewardDelay = 1.0f;
    static constexpr float SceneCloseDelay = 0.5f;

    struct Verdict
    {
        Lumo::LanguageDefine key;
        const char* evaluate;
    };
    // The verdict of `score` out of `maxScore` (ratio in single precision; 0 of 0 is no number and the lowest).
    static Verdict Evaluate(int score, int maxScore);
    // Lit steps of the bar when the screen opens, and after UpdateProgress, for the level just won.
    static int ProgressBefore(int level);
    static int ProgressAfter(int level);

    void AutoUIInit() override;
    void OnPanelOpen(const Engine::Args& args) override;
    using Lumo::AbstractPanel::OnPanelOpen;
    void OnClose() override;

    // Called by the entrance timeline.
    void UpdateProgress();
    void OnEnterAnimFinished();
    static void BindAnimationEvents();

    int level() const { return _level; }
    bool toNextScene() const { return _toNextScene; }
    const std::string& evaluate() const { return _evaluate; }
    bool secondLayout() const { return _secondLayout; }
    RewardPage* rewardPage() const { return Reward_RewardPage.Get(); }

private:
    void Init(const Engine::Args& args);
    void InitView();
    std::string GetEncourage();
    void SelectLayout();
    void InitProgress();
    void OnNextClick();
    Engine::Task<> ShowRewardLater(Engine::CancellationToken token);
    Engine::Task<> CloseToScene(Engine::CancellationToken token);

    int _level = 0;
    int _nextLevel = 0;
    bool _toNextScene = false;
    int _maxScore = 0;
    int _score = 0;
    std::string _evaluate;
    bool _secondLayout = false;
    bool _closing = false;
    Engine::CancellationTokenSource _cts;

    Engine::Ref<Engine::GameObject> TL1;
    Engine::Ref<Engine::PlayableDirector> TL1_PlayableDirector;
    Engine::Ref<Engine::GameObject> TL2;
    Engine::Ref<Engine::PlayableDirector> TL2_PlayableDirector;
    Engine::Ref<Engine::SkeletonGraphic> Top_SkeletonGraphic;
    Engine::Ref<TopSpineAnim> Top_TopSpineAnim;
    Engine::Ref<Engine::SkeletonGraphic> Top2_SkeletonGraphic;
    Engine::Ref<TopSpineAnim> Top2_TopSpineAnim;
    Engine::Ref<Lumo::MyTMP> Encourage_MyTMP;
    Engine::Ref<Engine::BoneFollower> Encourage_BoneFollower;
    Engine::Ref<Engine::Animator> Encourage_Animator;
    Engine::Ref<Lumo::MyTMP> Score_MyTMP;
    Engine::Ref<Engine::Animator> Score_Animator;
    Engine::Ref<RewardProgress> Progress_RewardProgress;
    Engine::Ref<Engine::Animator> Progress_Animator;
    Engine::Ref<Engine::CanvasGroup> Progress_CanvasGroup;
    Engine::Ref<Engine::Image> Progress2_Image;
    Engine::Ref<Engine::CanvasGroup> Progress2_CanvasGroup;
    Engine::Ref<Engine::Animator> Progress2_Animator;
    Engine::Ref<Engine::Image> ProgressImage;
    Engine::Ref<Engine::Text> ProgressText;
    Engine::Ref<Engine::SkeletonGraphic> Box_SkeletonGraphic;
    Engine::Ref<Engine::Canvas> Box_Canvas;
    Engine::Ref<Engine::CanvasGroup> Box_CanvasGroup;
    Engine::Ref<Engine::Animator> Box_Animator;
    Engine::Ref<MyButton> Next_MyButton;
    Engine::Ref<Engine::Animator> Next_Animator;
    Engine::Ref<Engine::CanvasGroup> Next_CanvasGroup;
    Engine::Ref<Engine::Text> Level;
    Engine::Ref<RewardPage> Reward_RewardPage;
    Engine::Ref<Engine::Animator> Reward_Animator;
};

} // namespace MainGame
