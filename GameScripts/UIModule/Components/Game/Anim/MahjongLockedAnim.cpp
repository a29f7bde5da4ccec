/*
 * Lifts a message by 50 units, then lets two tweens run at once: a 0.5 s rise and a 0.2 s fade
 * that waits 1 s.
 */
#include "GameScripts/UIModule/Components/Game/Anim/MahjongLockedAnim.h"

#include "Engine/Tween/TweenShortcuts.h"
#include "Engine/UI/UITweenShortcuts.h"

namespace MainGame
{

Engine::Task<> MahjongLockedAnim::PlayLockedAnim(std::string msg)
{
    Engine::Transform* node = transform();
    node->SetLocalPosition(node->localPosition() + Engine::Vector3(0, 50, 0));
    if (message)
        message->SetText(std::move(msg));
    if (canvas)
        Engine::DoFade(canvas.Get(), 0, 0.2f).SetDelay(1);
    // The target builds on the shifted position: a node at y 10 starts from 60 and ends at 140.
    Engine::DoLocalMoveY(node, node->localPosition().y + 80, 0.5f);
    co_return;
}

} // namespace MainGame
