/*
 * Opens the screen in a fixed order: the arguments and the level are read first, then the texts
 * and the layout are set from them, and then the bar is put at its old step. The timeline started
 * during the layout step calls back by name, to advance the bar and to enable Next. Bar, gift page
 * and scene change use the level captured at opening. Both delayed steps wait on tokens of one
 * cancellation source, which OnClose cancels.
 */
#include "GameScripts/UIModule/UIPanels/Main/SucceedPanel/SucceedPanel.h"

#include "Engine/Animation/AnimationEvents.h"
#include "Engine/Tasks/Tasks.h"
#include "Engine/Tween/Tweens.h"
#include "GameScripts/ABTest/ABTestMgr.h"
#include "GameScripts/App/GameEvent.h"
#include "GameScripts/Helper/AdsHelper.h"
#include "GameScripts/Helper/AudioHelper.h"
#include "GameScripts/Helper/EventHelper.h"
#include "GameScripts/Helper/VibrateHelper.h"
#include "GameScripts/Manager/ConfigMgr.h"
#include "GameScripts/Manager/LevelMgr.h"
#include "GameScripts/UIModule/UIPanels/Main/ScenePanel/ScenePanel.h"
#include "GameScripts/UIModule/UIPanels/UIBind.h"
#include "LumoFramework/Scripts/Framework/DebugModule/Log.h"
#include "LumoFramework/Scripts/Framework/EventModule/EnumEventSystem.h"
#include "LumoFramework/Scripts/Framework/I18NModule/I18NMgr.h"
#include "LumoFramework/Scripts/Framework/UIModule/UIMgr.h"

#include <limits>

namespace MainGame
{

namespace
{

std::string StepsText(int lit)
{
    return std::to_string(lit) + "/" + std::to_string(SucceedPanel::ProgressSteps);
}

// BindChild looks up components, and a GameObject is not one, so the timeline roots are bound
// through their Transform. A missing node stays null.
Engine::GameObject* NodeOf(Engine::Transform* node)
{
    return node ? node->gameObject() : nullptr;
}

} // namespace

// The bands are tested from the top down with inclusive lower bounds: 450 of 500 gives 90 and
// "Brilliant", 250 gives 50 and "Strategic", 249 gives 49.8 and "Incredible".
SucceedPanel::Verdict SucceedPanel::Evaluate(int score, int maxScore)
{
    // This value survives only for 0 of 0. Comparisons with NaN are false, so each threshold below
    // fails and the last verdict is returned.
    float ratio = std::numeric_limits<float>::quiet_NaN();
    // A zero maximum is handled without dividing: a positive score becomes infinity and passes the
    // first threshold, a negative one falls through to the last verdict.
    if (maxScore != 0)
        ratio = static_cast<float>(score) / static_cast<float>(maxScore) * 100.0f;
    else if (score != 0)
        ratio = score > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
    using Lumo::LanguageDefine;
    if (ratio >= 90)
        return {LanguageDefine::Ending_Suc_Text_4, "Brilliant"};
    if (ratio >= 80)
        return {LanguageDefine::Ending_Suc_Text_3, "Intelligent"};
    if (ratio >= 50)
        return {LanguageDefine::Ending_Suc_Text_2, "Strategic"};
    return {LanguageDefine::Ending_Suc_Text_1, "Incredible"};
}

// A multiple of ten is the last step of its round, not the start of a new one: level 7 gives 6,
// level 10 gives 9, level 11 gives 0.
int SucceedPanel::ProgressBefore(int level)
{
    const int rest = level % ProgressSteps;
    return rest == 0 ? ProgressSteps - 1 : rest - 1;
}

// One more than ProgressBefore for the same level: 7 gives 7, 10 gives 10 and not 0, 11 gives 1.
// The full value is what makes UpdateProgress go on to the gift.
int SucceedPanel::ProgressAfter(int level)
{
    const int rest = level % ProgressSteps;
    return rest == 0 ? ProgressSteps : rest;
}

// The strings are the link to the timeline's events, so they have to match the names used there.
// The binding must exist before an entrance timeline fires.
void SucceedPanel::BindAnimationEvents()
{
    Engine::AnimationEvents::Bind<SucceedPanel>("UpdateProgress", &SucceedPanel::UpdateProgress);
    Engine::AnimationEvents::Bind<SucceedPanel>("OnEnterAnimFinished", &SucceedPanel::OnEnterAnimFinished);
}

// Several components can sit on one node, so a path may be bound more than once. The paths must
// follow the template's hierarchy; a failed lookup leaves the reference null, which is why the
// methods below test references before calling through them.
void SucceedPanel::AutoUIInit()
{
    Lumo::AbstractPanel::AutoUIInit();
    TL1 = NodeOf(BindChild<Engine::Transform>(*this, "Content/+TL1"));
    TL1_PlayableDirector = BindChild<Engine::PlayableDirector>(*this, "Content/+TL1");
    TL2 = NodeOf(BindChild<Engine::Transform>(*this, "Content/+TL2"));
    TL2_PlayableDirector = BindChild<Engine::PlayableDirector>(*this, "Content/+TL2");
    Top_SkeletonGraphic = BindChild<Engine::SkeletonGraphic>(*this, "Content/Center/+Top");
    Top_TopSpineAnim = BindChild<TopSpineAnim>(*this, "Content/Center/+Top");
    Top2_SkeletonGraphic = BindChild<Engine::SkeletonGraphic>(*this, "Content/Center/+Top2");
    Top2_TopSpineAnim = BindChild<TopSpineAnim>(*this, "Content/Center/+Top2");
    Encourage_MyTMP = BindChild<Lumo::MyTMP>(*this, "Content/Center/+Encourage");
    Encourage_BoneFollower = BindChild<Engine::BoneFollower>(*this, "Content/Center/+Encourage");
    Encourage_Animator = BindChild<Engine::Animator>(*this, "Content/Center/+Encourage");
    Score_MyTMP = BindChild<Lumo::MyTMP>(*this, "Content/Center/+Score");
    Score_Animator = BindChild<Engine::Animator>(*this, "Content/Center/+Score");
    Progress_RewardProgress = BindChild<RewardProgress>(*this, "Content/Center/+Progress");
    Progress_Animator = BindChild<Engine::Animator>(*this, "Content/Center/+Progress");
    Progress_CanvasGroup = BindChild<Engine::CanvasGroup>(*this, "Content/Center/+Progress");
    Progress2_Image = BindChild<Engine::Image>(*this, "Content/Center/+Progress2");
    Progress2_CanvasGroup = BindChild<Engine::CanvasGroup>(*this, "Content/Center/+Progress2");
    Progress2_Animator = BindChild<Engine::Animator>(*this, "Content/Center/+Progress2");
    ProgressImage = BindChild<Engine::Image>(*this, "Content/Center/+Progress2/+ProgressImage");
    ProgressText = BindChild<Engine::Text>(*this, "Content/Center/+Progress2/+ProgressText");
    Box_SkeletonGraphic = BindChild<Engine::SkeletonGraphic>(*this, "Content/Center/+Box");
    Box_Canvas = BindChild<Engine::Canvas>(*this, "Content/Center/+Box");
    Box_CanvasGroup = BindChild<Engine::CanvasGroup>(*this, "Content/Center/+Box");
    Box_Animator = BindChild<Engine::Animator>(*this, "Content/Center/+Box");
    Next_MyButton = BindChild<MyButton>(*this, "Content/+Next");
    Next_Animator = BindChild<Engine::Animator>(*this, "Content/+Next");
    Next_CanvasGroup = BindChild<Engine::CanvasGroup>(*this, "Content/+Next");
    Level = BindChild<Engine::Text>(*this, "Content/+Next/+Level");
    Reward_RewardPage = BindChild<RewardPage>(*this, "+Reward");
    Reward_Animator = BindChild<Engine::Animator>(*this, "+Reward");
}

void SucceedPanel::OnPanelOpen(const Engine::Args& args)
{
    Lumo::AbstractPanel::OnPanelOpen(args);
    Init(args);
    InitView();
    if (Next_MyButton)
        Next_MyButton->AddListener([this] { OnNextClick(); });
    InitProgress();
    VibrateHelper::SuccessVibrate();
    // GetEncourage fills _evaluate during InitView, so this event cannot be logged earlier.
    EventHelper::LogEvent("Ending_Suc_Pop_Show", "evaluate", _evaluate);
    const bool voice = ABTestMgr::S()->GetABTestGroup("TEST_Voice_Win_V2") == 2;
    AudioHelper::S()->PlaySoundShoot(voice ? "success_4" : "winsimple", 1.0f);
}

void SucceedPanel::Init(const Engine::Args& args)
{
    _maxScore = args.Get<int>(0, 0);
    _score = args.Get<int>(1, 0);
    _level = Manager::LevelMgr::S()->Level();
    _nextLevel = _level + 1;
    // The road Next will take is settled here; OnNextClick only reads the flag.
    _toNextScene = ConfigMgr::S()->CheckToNextScene(_level);
    Lumo::Log::i("MaxScore = " + std::to_string(_maxScore));
}

void SucceedPanel::InitView()
{
    Lumo::I18NMgr* i18n = Lumo::I18NMgr::S();
    if (Score_MyTMP)
        Score_MyTMP->SetText(std::to_string(_score));
    // Called even when the label is missing, because it also sets _evaluate for the opening event.
    const std::string encourage = GetEncourage();
    if (Encourage_MyTMP)
        Encourage_MyTMP->SetText(encourage);
    if (Reward_RewardPage)
        Reward_RewardPage->gameObject()->SetActive(false);
    if (Level)
        Level->SetText(i18n->GetCurrentLanguageStr(Lumo::LanguageDefine::Ending_Suc_Next, Engine::Args(_nextLevel)));
    // Only OnEnterAnimFinished enables the button again, so the timeline of either layout has to
    // raise that event.
    if (Next_MyButton)
        Next_MyButton->SetInteractable(false);
    // Kept last because it starts the timeline: the texts are in place and Next is disabled before
    // the timeline can call back.
    SelectLayout();
}

std::string SucceedPanel::GetEncourage()
{
    const Verdict verdict = Evaluate(_score, _maxScore);
    _evaluate = verdict.evaluate;
    return Lumo::I18NMgr::S()->GetCurrentLanguageStr(verdict.key);
}

void SucceedPanel::SelectLayout()
{
    const int group = ABTestMgr::S()->GetABTestGroup("TEST_Mahjong_Landscape");
    _secondLayout = group == 2 || group == 4;
    const auto show = [](Engine::Component* component, bool on)
    {
        if (component)
            component->gameObject()->SetActive(on);
    };
    show(Top_SkeletonGraphic.Get(), !_secondLayout);
    show(Top2_SkeletonGraphic.Get(), _secondLayout);
    if (TL1)
        TL1->SetActive(!_secondLayout);
    if (TL2)
        TL2->SetActive(_secondLayout);
    // Both layouts share one encouragement label, so its follower is pointed at the skeleton being
    // shown. The skeleton is set before the bone, since the bone is looked up by name in it.
    if (Encourage_BoneFollower)
    {
        Encourage_BoneFollower->skeletonGraphic = _secondLayout ? Top2_SkeletonGraphic : Top_SkeletonGraphic;
        Encourage_BoneFollower->SetBone("txt");
    }
    show(Progress_RewardProgress.Get(), !_secondLayout);
    show(Progress2_Image.Get(), _secondLayout);
    // Only the chosen director plays, after its root has been activated above.
    if (Engine::PlayableDirector* director = (_secondLayout ? TL2_PlayableDirector : TL1_PlayableDirector).Get())
        director->Play();
}

// Prepares the bars of both layouts, whichever is visible. For level 27 the old step is 6, so the
// image is filled to 0.6 and the text reads "6/10"; without the float cast the division would give
// 0.
void SucceedPanel::InitProgress()
{
    const int before = ProgressBefore(_level);
    if (Progress_RewardProgress)
        Progress_RewardProgress->Init(ProgressSteps, before);
    if (ProgressImage)
        ProgressImage->SetFillAmount(static_cast<float>(before) / ProgressSteps);
    if (ProgressText)
        ProgressText->SetText(StepsText(before));
}

void SucceedPanel::UpdateProgress()
{
    const int after = ProgressAfter(_level);
    if (Progress_RewardProgress)
        Progress_RewardProgress->UpdateProgress(after);
    if (ProgressImage)
    {
        // The tween's callbacks hold these references instead of the panel and test them on each
        // use, so they do not depend on the panel still existing.
        const Engine::Ref<Engine::Image> fill = ProgressImage;
        const Engine::Ref<Engine::Text> text = ProgressText;
        Engine::Tweens::To<float>([fill] { return fill ? fill->fillAmount() : 0.0f; },
                                  [fill](float value)
                                  {
                                      if (fill)
                                          fill->SetFillAmount(value);
                                  },
                                  static_cast<float>(after) / ProgressSteps, ProgressFillTime)
            .SetTarget(Engine::Ref<Engine::Object>(ProgressImage.Get()))
            .SetLink(Engine::Ref<Engine::Object>(ProgressImage.Get()))
            .OnComplete(
                [text, after]
                {
                    // The text changes only when the fill has arrived, so the number does not run
                    // ahead of the bar.
                    if (text)
                        text->SetText(StepsText(after));
                });
    }
    // Only multiples of ten get past this: level 30 gives 10 and goes on, level 31 gives 1 and
    // stops.
    if (after < ProgressSteps)
        return;
    ShowRewardLater(_cts.Token()).Forget();
}

// The delay is in scaled time, so it stretches or shrinks with the game's time scale.
Engine::Task<> SucceedPanel::ShowRewardLater(Engine::CancellationToken token)
{
    Engine::Tasks::WaitAwaiter wait = Engine::Tasks::Delay(RewardDelay, Engine::DelayType::Scaled, token);
    co_await wait;
    // The page gets the order of the panel's own canvas, or the panel's sort order when it has no
    // canvas.
    if (Reward_RewardPage)
        Reward_RewardPage->ShowRewardPage(_level, canvas() ? canvas()->sortingOrder() : sortOrder());
}

void SucceedPanel::OnEnterAnimFinished()
{
    if (Next_MyButton)
        Next_MyButton->SetInteractable(true);
}

void SucceedPanel::OnNextClick()
{
    if (_closing)
        return;
    // Set before anything else, because on the scene road this screen stays open for another half
    // second in which Next could be tapped again.
    _closing = true;
    if (_toNextScene)
    {
        // This road sends no PlayNext and asks for no interstitial here; starting the next level
        // is left to Continue on the scene screen.
        Lumo::UIMgr::S()->OpenPanel<ScenePanel>();
        CloseToScene(_cts.Token()).Forget();
        return;
    }
    AdsHelper::S()->Level5ShowInter();
    Lumo::EnumEventSystem::S()->Send(Mahjong::GameEvent::PlayNext);
    EventHelper::LogEvent("Ending_Suc_Level_Click");
    CloseSelfPanel();
}

// Keeps this screen up for 0.5 s while the scene screen opens. The click event follows the wait,
// so each road logs it once, just before closing.
Engine::Task<> SucceedPanel::CloseToScene(Engine::CancellationToken token)
{
    Engine::Tasks::WaitAwaiter wait = Engine::Tasks::Delay(SceneCloseDelay, Engine::DelayType::Scaled, token);
    co_await wait;
    EventHelper::LogEvent("Ending_Suc_Level_Click");
    CloseSelfPanel();
}

void SucceedPanel::OnClose()
{
    // Cancelled before the gift page is closed, so that a pending wait cannot open the page
    // afterwards.
    _cts.Cancel();
    // Runs whether or not the page was ever shown.
    if (Reward_RewardPage)
        Reward_RewardPage->Close();
    Lumo::AbstractPanel::OnClose();
}

} // namespace MainGame
