#pragma once
// Scales a 1080 x 1920 background evenly until it covers the whole screen, whatever its shape.
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Core/RectTransform.h"
#include "Engine/Core/Ref.h"
#include "Engine/Reflection/Reflect.h"

namespace MainGame
{

class SafeBackground : public Engine::MonoBehaviour
{
    ENGINE_COMPONENT(SafeBackground)

public:
    // The scale that makes the reference size cover a screen of `width` x `height` pixels at `scaleFactor`.
    static float CoverScale(float width, float height, float scaleFactor);

protected:
    void Awake() override;
    void Start() override;

private:
    Engine::Ref<Engine::RectTransform> _rect;
};

} // namespace MainGame
