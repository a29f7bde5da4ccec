/*
 * Runs the gift page from entrance to exit and grants the props. ShowRewardPage sets the amounts
 * and starts PlayEntrance, which brings in the chest, then enables the animator; the animation's
 * event reaches OnAnimFinished, which unlocks the buttons. Collect grants the plain amount and
 * exits at once, while a watched ad grants double and exits after PlayDoubleReward. _animing
 * blocks input while the page moves, _closed blocks it for good, and the token from _cts ends
 * pending waits.
 */
#include "GameScripts/UIModule/Components/Succeed/RewardPage.h"

#include "Engine/Animation/AnimationEvents.h"
#include "Engine/Core/World.h"
#include "Engine/Tasks/Tasks.h"
#include "Engine/Tween/TweenShortcuts.h"
#include "Engine/Tween/Tweens.h"
#include "Engine/UI/UITweenShortcuts.h"
#include "GameScripts/Data/RewardType.h"
#include "GameScripts/Helper/AdsHelper.h"
#include "GameScripts/Helper/AudioHelper.h"
#include "GameScripts/Helper/EventHelper.h"
#include "GameScripts/Helper/PanelHelper.h"
#include "GameScripts/Manager/UserMgr.h"
#include "GameScripts/Utilities/GameUtilities.h"
#include "LumoFramework/Scripts/Framework/I18NModule/I18NMgr.h"
#include "LumoFramework/Scripts/Framework/SingletonModule/MonoSingleton.h"
#include "LumoFramework/Scripts/Tools/Math/BezierHelper.h"

#include <array>
#include <string>

namespace MainGame
{

namespace
{

constexpr float kToastTime = 2.5f;

void SetScale(Engine::Transform* node, float scale)
{
    if (node)
        node->SetLocalScale({scale, scale, scale});
}

void SetAlpha(Engine::CanvasGroup* group, float alpha)
{
    if (group)
        group->SetAlpha(alpha);
}

void SetButton(MyButton* button, bool interactable)
{
    if (button)
        button->SetInteractable(interactable);
}

void ShowToast(const char* key)
{
    PanelHelper::ShowMessage(Lumo::I18NMgr::S()->GetCurrentLanguageStr(std::string_view(key)), kToastTime);
}

} // namespace

// Ties the event name used by the animation to the member function; without this binding the
// buttons would stay disabled after the reveal.
void RewardPage::BindAnimationEvents()
{
    Engine::AnimationEvents::Bind<RewardPage>("OnAnimFinished", &RewardPage::OnAnimFinished);
}

void RewardPage::Awake()
{
    if (collect)
        collect->AddListener([this] { OnCollectClick(); });
    if (collect2)
        collect2->AddListener([this] { OnWatchAdClick(); });
    // The animator stays off until PlayEntrance enables it, so the reveal cannot start before the
    // chest has opened.
    if (animator)
        animator->SetEnabled(false);
    SetAlpha(boxCanvas.Get(), 1);
    SetScale(shuffle.Get(), 0);
    SetScale(hint.Get(), 0);
    SetAlpha(collectCanvas.Get(), 0);
    SetAlpha(collect2Canvas.Get(), 0);
    SetButton(collect.Get(), false);
    SetButton(collect2.Get(), false);
    if (background)
        background->SetColor({0, 0, 0, 0});
    if (anim1)
        anim1->SetActive(false);
    if (anim2)
        anim2->SetActive(false);
}

void RewardPage::OnDestroy()
{
    _cts.Cancel();
    // Unsubscribing goes through the AdsHelper singleton, so it is skipped while the application
    // quits or the world resets.
    if (!Lumo::MonoSingleton::isApplicationQuit() && !Engine::World::isResetting())
        UnsubscribeAdLoaded();
}

void RewardPage::Close()
{
    // Nothing sets this back to false, so a closed page cannot be shown again, and later clicks
    // and ad answers return early.
    _closed = true;
    _cts.Cancel();
    UnsubscribeAdLoaded();
}

void RewardPage::ShowRewardPage(int level, int order)
{
    if (_closed)
        return;
    _addCount = AddCountFor(level);
    SetAmountTexts(_addCount);
    AdsHelper* adsHelper = AdsHelper::S();
    // Either kind of ad being ready is enough to show the ad mark instead of the loading mark.
    const bool ready = adsHelper->IsRewardReady() || adsHelper->IsInterstitialReady();
    if (ads)
        ads->SetActive(ready);
    if (loading)
        loading->SetActive(!ready);
    // Clicks are ignored from here until the chest has faded out in PlayEntrance.
    _animing = true;
    for (Engine::Transform* icon : {shuffle.Get(), hint.Get()})
        if (icon)
            icon->SetLocalPosition({icon->localPosition().x, IconHeight, 0});
    SetAlpha(shuffleCanvas.Get(), 1);
    SetAlpha(hintCanvas.Get(), 1);
    SubscribeAdLoaded();
    gameObject()->SetActive(true);
    PlayEntrance(_cts.Token()).Forget();
    for (const Engine::Ref<Engine::ParticleSystem>& particle : particles)
        if (particle)
            if (Engine::ParticleSystemRenderer* renderer = particle->renderer())
                renderer->sortingOrder = order + 5;
    EventHelper::LogEvent("Ending_Gift_Page_Show");
}

Engine::Task<> RewardPage::PlayEntrance(Engine::CancellationToken token)
{
    if (!box)
        co_return;
    Engine::Transform* chest = box->transform();
    // The chest moves under the page before the flight, so the local coordinates used by FlyBox
    // are the page's own.
    chest->SetParent(transform(), true);
    if (background)
        Engine::DoFade(background.Get(), 0.8f, 0.3f);
    // Must come before the scale tween: FlyBox kills the tweens on the chest and would stop the
    // growth too. The flight takes 10 steps of 0.03 s, 0.3 s in all, and runs alongside the 0.5 s
    // growth, which alone is awaited.
    FlyBox({0, -150, 0});
    Engine::Task<> grow = Engine::DoScale(chest, 1, 0.5f).ToTask();
    co_await grow;
    // The tween was awaited without the token, so a close during the growth is noticed here,
    // before the sound and the opening play.
    token.ThrowIfCancellationRequested();
    if (box)
        box->SetAnimation(0, "animation", false);
    AudioHelper::S()->PlaySoundShoot("ranking_board_down");
    Engine::Tasks::WaitAwaiter wait = Engine::Tasks::Delay(RevealDelay, Engine::DelayType::Scaled, token);
    co_await wait;
    if (animator)
        animator->SetEnabled(true);
    if (box)
        Engine::DoScale(box->transform(), 0.6f, 0.2f);
    // Input opens only once the chest has faded; without a canvas to fade, it opens at once.
    if (boxCanvas)
        Engine::DoFade(boxCanvas.Get(), 0, 0.3f)
            .OnComplete(
                [self = Engine::Ref<RewardPage>(this)]
                {
                    if (self)
                        self->_animing = false;
                });
    else
        _animing = false;
}

// Ten linear steps along a cubic curve that starts flat and rises late, eased as one.
void RewardPage::FlyBox(Engine::Vector3 end)
{
    Engine::Transform* chest = box->transform();
    Engine::DoKill(chest);
    const Engine::Vector3 p0 = chest->localPosition();
    // From (100, -550) to (0, -150), the first control point is (50, -500) and the second (0,
    // -310): half of the sideways way is covered at an eighth of the climb.
    const Engine::Vector3 p1(p0.x + 0.5f * (end.x - p0.x), p0.y + 0.125f * (end.y - p0.y), p0.z);
    const Engine::Vector3 p2(end.x, p0.y + 0.6f * (end.y - p0.y), p0.z);
    std::array<Engine::Vector3, 10> points{};
    Lumo::BezierHelper::Get3OrderPoints(p0, p1, p2, end, points);
    Engine::Sequence flight = Engine::Tweens::NewSequence();
    for (const Engine::Vector3& point : points)
        flight.Append(Engine::DoLocalMove(chest, point, 0.03f).SetEase(Engine::Ease::Linear));
    // Making the chest the target lets the DoKill above find and stop a whole earlier flight.
    flight.SetEase(Engine::Ease::OutQuad).SetTarget(Engine::Ref<Engine::Object>(chest));
}

void RewardPage::OnAnimFinished()
{
    SetButton(collect.Get(), true);
    SetButton(collect2.Get(), true);
}

void RewardPage::OnCollectClick()
{
    // An enabled button is not enough: the chest fade must also have cleared _animing. Exit sets
    // it again, so a second click cannot grant the props twice.
    if (_animing || _closed)
        return;
    UnsubscribeAdLoaded();
    UserMgr::S()->AddProp(RewardType::Shuffle, _addCount);
    UserMgr::S()->AddProp(RewardType::Hint, _addCount);
    Exit();
    EventHelper::LogEvent("Ending_Gift_Page_Collect");
    EventHelper::LogEvent("Pass_Level_Reward_Get");
}

void RewardPage::OnWatchAdClick()
{
    if (_animing || _closed)
        return;
    // The answer arrives later through the callback, which tests its reference because the page
    // may be destroyed while the ad plays.
    const bool shown = AdsHelper::S()->ShowRewardNew(RewardType::EndReward,
                                                     [self = Engine::Ref<RewardPage>(this)](bool reward)
                                                     {
                                                         if (self)
                                                             self->OnReward(reward);
                                                     });
    if (!shown)
    {
        const bool online = GameScripts::Core::Utilities::GameUtilities::NetAvailable();
        ShowToast(online ? "Toast_Ad_Loading" : "Toast_No_Net");
        EventHelper::LogEvent(online ? "game_loading_toast_show" : "game_no_internet_toast_show", "from",
                              std::string("endpage"));
    }
    EventHelper::LogEvent("Ending_Gift_Page_Click_Reward");
}

void RewardPage::OnReward(bool reward)
{
    if (_closed)
        return;
    // A failed ad leaves the page as it was, so the player can still collect or try again.
    if (!reward)
    {
        ShowToast("Toast_Ad_Loading");
        return;
    }
    // Also stops a second grant when the props were already collected or an earlier answer was
    // rewarded.
    if (_animing)
        return;
    UnsubscribeAdLoaded();
    // The props are added before the animation, so closing the page midway loses only the show. At
    // level 50 the base amount is 1, so each kind gets 2.
    UserMgr::S()->AddProp(RewardType::Shuffle, 2 * _addCount);
    UserMgr::S()->AddProp(RewardType::Hint, 2 * _addCount);
    _animing = true;
    PlayDoubleReward(_cts.Token()).Forget();
}

Engine::Task<> RewardPage::PlayDoubleReward(Engine::CancellationToken token)
{
    std::vector<Engine::Task<>> grow;
    for (Lumo::MyTMP* text : {shuffleCount.Get(), hintCount.Get()})
        if (text)
            grow.push_back(Engine::DoScale(text->transform(), 1.2f, 0.2f).ToTask());
    Engine::Task<> grown = Engine::Tasks::WhenAll(std::move(grow));
    co_await grown;
    token.ThrowIfCancellationRequested();
    // The number changes while the texts are at their largest, between growing to 1.2 and
    // shrinking back.
    SetAmountTexts(2 * _addCount);
    std::vector<Engine::Task<>> shrink;
    for (Lumo::MyTMP* text : {shuffleCount.Get(), hintCount.Get()})
        if (text)
            shrink.push_back(Engine::DoScale(text->transform(), 1, 0.2f).ToTask());
    Engine::Task<> shrunk = Engine::Tasks::WhenAll(std::move(shrink));
    co_await shrunk;
    // This wait takes the token itself, so a close during the shrinking is caught here and Exit
    // does not run.
    Engine::Tasks::WaitAwaiter wait = Engine::Tasks::Delay(0.5f, Engine::DelayType::Scaled, token);
    co_await wait;
    Exit();
    EventHelper::LogEvent("Ending_Gift_Page_Reward_Suc");
    EventHelper::LogEvent("Pass_Level_Reward_Get");
}

void RewardPage::Exit()
{
    // Stays true after the exit, which keeps both buttons dead while the page fades.
    _animing = true;
    AudioHelper::S()->PlaySoundShoot("target_card");
    // An enabled animator could write over the positions and alphas tweened below.
    if (animator)
        animator->SetEnabled(false);
    for (Lumo::MyTMP* text : {shuffleCount.Get(), hintCount.Get()})
        if (text)
            text->gameObject()->SetActive(false);
    for (Engine::GameObject* effect : {anim1.Get(), anim2.Get()})
        if (effect)
            effect->SetActive(false);
    for (Engine::CanvasGroup* group : {collectCanvas.Get(), collect2Canvas.Get()})
        if (group)
            Engine::DoFade(group, 0, 0.2f);
    if (shuffle)
        Engine::DoLocalMoveY(shuffle.Get(), ExitHeight, 0.2f);
    if (hint)
        Engine::DoLocalMoveY(hint.Get(), ExitHeight, 0.3f);
    for (Engine::CanvasGroup* group : {shuffleCanvas.Get(), hintCanvas.Get()})
        if (group)
            Engine::DoFade(group, 0, 0.3f);
    // The reference and token are passed as parameters, not captured: a coroutine copies its
    // parameters into its frame, while captures would die with the temporary lambda at the end of
    // this statement. The 0.3 s wait matches the longest tween above.
    [](Engine::Ref<RewardPage> self, Engine::CancellationToken token) -> Engine::Task<>
    {
        Engine::Tasks::WaitAwaiter wait = Engine::Tasks::Delay(0.3f, Engine::DelayType::Scaled, token);
        co_await wait;
        if (self)
            self->gameObject()->SetActive(false);
    }(Engine::Ref<RewardPage>(this), _cts.Token())
                                                                             .Forget();
}

void RewardPage::SetAmountTexts(int count)
{
    const std::string amount = "x" + std::to_string(count);
    for (Lumo::MyTMP* text : {shuffleCount.Get(), hintCount.Get()})
        if (text)
            text->SetText(amount);
}

void RewardPage::SubscribeAdLoaded()
{
    // The flag keeps the handler subscribed at most once, even if the page is shown again.
    if (_adSubscribed)
        return;
    _adSubscribed = true;
    AdsHelper::S()->OnAdLoaded += Engine::Action<BaseAd*>::Bind(this, &RewardPage::OnAdLoaded);
}

void RewardPage::UnsubscribeAdLoaded()
{
    // Makes repeated calls harmless, as collecting, a reward, a loaded ad, closing and destruction
    // can each get here.
    if (!_adSubscribed)
        return;
    _adSubscribed = false;
    AdsHelper::S()->OnAdLoaded -= Engine::Action<BaseAd*>::Bind(this, &RewardPage::OnAdLoaded);
}

void RewardPage::OnAdLoaded(BaseAd* ad)
{
    (void)ad;
    // One loaded ad is enough to swap the loading mark for the ad mark, so the handler leaves
    // after its first call.
    UnsubscribeAdLoaded();
    if (ads)
        ads->SetActive(true);
    if (loading)
        loading->SetActive(false);
}

} // namespace MainGame
