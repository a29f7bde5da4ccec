/*
 * Floats a deducted score above a tile: it shifts the node, starts the rise and the delayed fade,
 * plays the sound, then waits and destroys its own object.
 */
#include "GameScripts/UIModule/Components/Game/Anim/MahjongMinusScoreAnim.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Tasks/Tasks.h"
#include "Engine/Tween/TweenShortcuts.h"
#include "Engine/UI/UITweenShortcuts.h"
#include "GameScripts/Helper/AudioHelper.h"

namespace MainGame
{

// The alpha is not reset first: the template's value holds until the fade.
Engine::Task<> MahjongMinusScoreAnim::PlayScoreAnim(int sc)
{
    Engine::Transform* node = transform();
    node->SetLocalPosition(node->localPosition() + Engine::Vector3(0, 50, 0));
    if (score)
        score->SetText("-" + std::to_string(sc));
    if (canvas)
        Engine::DoFade(canvas.Get(), 0, 0.2f).SetDelay(1);
    // Measured after the shift of 50, so the node ends 130 above where it was placed.
    Engine::DoLocalMoveY(node, node->localPosition().y + 80, 0.5f);
    AudioHelper::S()->PlaySoundShoot("extra_score_remove");
    // The wait outlasts both tweens: the rise ends at 0.5 s and the fade at 1.2 s.
    Engine::Tasks::WaitAwaiter delay = Engine::Tasks::Delay(2);
    co_await delay;
    Engine::Object::Destroy(gameObject());
}

} // namespace MainGame
