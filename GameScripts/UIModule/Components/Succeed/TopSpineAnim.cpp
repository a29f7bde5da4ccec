/*
 * Chains two clips on track 0 through the skeleton's Complete event, so PlayAnim needs OnEnable to
 * have subscribed first.
 */
#include "GameScripts/UIModule/Components/Succeed/TopSpineAnim.h"

#include "Engine/Animation/AnimationEvents.h"

namespace MainGame
{

void TopSpineAnim::BindAnimationEvents()
{
    Engine::AnimationEvents::Bind<TopSpineAnim>("PlayAnim", &TopSpineAnim::PlayAnim);
}

void TopSpineAnim::OnEnable()
{
    // Without the flag, enabling the object again would add the handler twice.
    if (_subscribed || !spine)
        return;
    _subscribed = true;
    spine->Complete += Engine::Action<const Engine::TrackEntry&>::Bind(this, &TopSpineAnim::OnComplete);
}

void TopSpineAnim::PlayAnim()
{
    if (spine)
        spine->SetAnimation(0, "animation", false);
}

void TopSpineAnim::OnComplete(const Engine::TrackEntry& entry)
{
    // The name test keeps completions of "loop" from restarting it.
    if (entry.animationName == "animation" && spine)
        spine->SetAnimation(0, "loop", true);
}

} // namespace MainGame
