/*
 * Builds one looping scale sequence at Awake and starts it. Stop kills the sequence and leaves the
 * scale where it was, while destruction also resets it.
 */
#include "GameScripts/UIModule/Components/Base/MyButtonIdle.h"

#include "Engine/Core/Transform.h"
#include "Engine/Tween/TweenShortcuts.h"
#include "Engine/Tween/Tweens.h"
#include "LumoFramework/Scripts/Framework/UIModule/DoTweenHelper.h"

void MyButtonIdle::Awake()
{
    using Lumo::DoTweenHelper;
    // One cycle lasts 1.4 s and ends at scale 1, so the restart shows no jump.
    seq =
        Engine::Tweens::NewSequence()
            .Append(DoTweenHelper::DoScale(transform(), kIdleScale, kHalfCycleSeconds).SetEase(Engine::Ease::InOutQuad))
            .Append(DoTweenHelper::DoScale(transform(), 1.0f, kHalfCycleSeconds).SetEase(Engine::Ease::InOutQuad))
            .SetLoops(-1, Engine::LoopType::Restart);
    PlayIdle();
}

void MyButtonIdle::PlayIdle()
{
    seq.Play();
}

void MyButtonIdle::Stop()
{
    seq.Kill();
}

void MyButtonIdle::OnDestroy()
{
    seq.Kill();
    if (Engine::Transform* node = transform())
    {
        // Comes before the reset, since a surviving scale tween would move the node off 1 again.
        Engine::DoKill(node);
        node->SetLocalScale(Engine::Vector3(1, 1, 1));
    }
}
