#pragma once
// The banner at the top of the success screen: the entrance timeline calls PlayAnim, which plays "animation" once
// and then "loop" without end.
#include "Engine/Animation/SkeletonGraphic.h"
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Reflection/Reflect.h"

namespace MainGame
{

class TopSpineAnim : public Engine::MonoBehaviour
{
    ENGINE_COMPONENT(TopSpineAnim, spine)

public:
    Engine::Ref<Engine::SkeletonGraphic> spine;

    void PlayAnim();
    static void BindAnimationEvents();

protected:
    void OnEnable() override;

private:
    void OnComplete(const Engine::TrackEntry& entry);

    bool _subscribed = false;
};

} // namespace MainGame
