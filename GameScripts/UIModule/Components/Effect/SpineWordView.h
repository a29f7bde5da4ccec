#pragma once
// The skeletal-animation stand-in draws a glow, not the animation's art. For word animations (the encouragement
// words) this shows the picture child named after the animation that starts on `spine`, and hides the others.
#include "Engine/Animation/SkeletonGraphic.h"
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Reflection/Reflect.h"

class SpineWordView : public Engine::MonoBehaviour
{
    ENGINE_COMPONENT(SpineWordView, spine)

public:
    Engine::Ref<Engine::SkeletonGraphic> spine;

protected:
    void Awake() override;

private:
    void OnAnimationStart(const Engine::TrackEntry& entry);
};
