#pragma once
// Base of auto-starting tween components: when it starts it plays itself if m_AutoPlayOnStart is set.
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Reflection/Reflect.h"

namespace Lumo
{

class TweenBehaviour : public Engine::MonoBehaviour
{
    ENGINE_COMPONENT(TweenBehaviour, m_DebugFlag, m_AutoPlayOnStart, m_IsLoop)

public:
    void Start() override
    {
        if (m_AutoPlayOnStart)
            StartAnim(0.0f);
    }
    virtual void StartAnim(float delayTime = 0.0f) { (void)delayTime; }
    virtual void StopAnim() {}

    bool m_DebugFlag = false;
    bool m_AutoPlayOnStart = false;
    bool m_IsLoop = false;
};

} // namespace Lumo
