#pragma once
// Twinkling stars: each image below the object fades out and in on its own random rhythm.
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Routines/Coroutine.h"
#include "Engine/Routines/Routine.h"
#include "Engine/UI/Image.h"

#include <vector>

namespace Lumo
{

class StarAnim : public Engine::MonoBehaviour
{
    ENGINE_COMPONENT(StarAnim, m_Stars, m_IsAutoPlay)

public:
    void Awake() override;
    // Each star lights up once after 1 s.
    void ShowOnce();
    // Every 1.8 s each star lights up 0.8 s later, for ever.
    void ShowLoop();

    std::vector<Engine::Ref<Engine::Image>> m_Stars;
    bool m_IsAutoPlay = true;

private:
    Engine::Routine LoopRoutine();
};

} // namespace Lumo
