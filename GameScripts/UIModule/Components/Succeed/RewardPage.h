#pragma once
// The gift page of every tenth won level, a child of the success screen: the chest flies to the middle, opens and
// reveals shuffles and hints, which the player collects or doubles with a rewarded ad.
//
// Decisions:
// - The page's waits and its ad-loaded subscription belong to the screen: Close() (the screen's close) and the
//   page's own teardown cancel the waits and unsubscribe, so nothing runs on a closed screen.
// - A reward answered after Close() adds nothing and touches nothing.
// Main thread only.
#include "Engine/Animation/Animator.h"
#include "Engine/Animation/ParticleSystem.h"
#include "Engine/Animation/ParticleSystemRenderer.h"
#include "Engine/Animation/SkeletonGraphic.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Tasks/CancellationTokenSource.h"
#include "Engine/Tasks/Task.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "GameScripts/UIModule/Components/Base/MyButton.h"
#include "LumoFramework/Scripts/Framework/I18NModule/MyTMP.h"

#include <vector>

class BaseAd;

namespace MainGame
{

class RewardPage : public Engine::MonoBehaviour
{
    ENGINE_COMPONENT(RewardPage, shuffle, hint, shuffleCount, hintCount, collect, collect2, background, collectCanvas,
                     collect2Canvas, shuffleCanvas, hintCanvas, box, boxCanvas, animator, anim1, anim2, loading, ads,
                     particles)

public:
    static constexpr float IconHeight = 411;
    static constexpr float ExitHeight = 600;
    static constexpr float RevealDelay = 1.0f;

    Engine::Ref<Engine::Transform> shuffle;
    Engine::Ref<Engine::Transform> hint;
    Engine::Ref<Lumo::MyTMP> shuffleCount;
    Engine::Ref<Lumo::MyTMP> hintCount;
    Engine::Ref<MyButton> collect;
    Engine::Ref<MyButton> collect2;
    Engine::Ref<Engine::Image> background;
    Engine::Ref<Engine::CanvasGroup> collectCanvas;
    Engine::Ref<Engine::CanvasGroup> collect2Canvas;
    Engine::Ref<Engine::CanvasGroup> shuffleCanvas;
    Engine::Ref<Engine::CanvasGroup> hintCanvas;
    Engine::Ref<Engine::SkeletonGraphic> box;
    Engine::Ref<Engine::CanvasGroup> boxCanvas;
    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<Engine::GameObject> anim1;
    Engine::Ref<Engine::GameObject> anim2;
    Engine::Ref<Engine::GameObject> loading;
    Engine::Ref<Engine::GameObject> ads;
    std::vector<Engine::Ref<Engine::ParticleSystem>> particles;

    // Gift amounts per kind: 2 below level 50, else 1.
    static int AddCountFor(int level) { return level < 50 ? 2 : 1; }

    void ShowRewardPage(int level, int order);
    // Called by the reveal animation: the buttons answer from now on.
    void OnAnimFinished();
    // The screen closes: waits end and the ad-loaded handler leaves.
    void Close();
    // The rewarded ad's answer to Watch ad.
    void OnReward(bool reward);
    static void BindAnimationEvents();

    int addCount() const { return _addCount; }
    bool animing() const { return _animing; }
    bool closed() const { return _closed; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Task<> PlayEntrance(Engine::CancellationToken token);
    Engine::Task<> PlayDoubleReward(Engine::CancellationToken token);
    void FlyBox(Engine::Vector3 end);
    void OnCollectClick();
    void OnWatchAdClick();
    void Exit();
    void OnAdLoaded(BaseAd* ad);
    void SubscribeAdLoaded();
    void UnsubscribeAdLoaded();
    void SetAmountTexts(int count);

    int _addCount = 0;
    bool _animing = false;
    bool _adSubscribed = false;
    bool _closed = false;
    Engine::CancellationTokenSource _cts;
};

} // namespace MainGame
