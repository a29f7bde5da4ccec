#pragma once
// The endless idle pulse of a game button: the node scales to 0.95 and back, 0.7 s each way, from the moment the
// component is created. Its destruction kills every tween of the node (the button's own press or release tween
// included) and puts the node back at scale 1, so a pulsing button shows no press shrink.
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Tween/Sequence.h"

class MyButtonIdle : public Engine::MonoBehaviour
{
    ENGINE_COMPONENT(MyButtonIdle)

public:
    static constexpr float kIdleScale = 0.95f;
    static constexpr float kHalfCycleSeconds = 0.7f;

    Engine::Sequence seq;

    void PlayIdle();
    void Stop();

protected:
    void Awake() override;
    void OnDestroy() override;
};
