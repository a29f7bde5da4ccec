#pragma once
// The minus float of a locked press from level 10 on: "-points" rises from the tile, fades after 1 s, plays
// "extra_score_remove" and removes itself after 2 s.
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Tasks/Task.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Text.h"

namespace MainGame
{

class MahjongMinusScoreAnim : public Engine::MonoBehaviour
{
    ENGINE_COMPONENT(MahjongMinusScoreAnim, canvas, score)

public:
    Engine::Ref<Engine::CanvasGroup> canvas;
    Engine::Ref<Engine::Text> score;

    Engine::Task<> PlayScoreAnim(int sc);
};

} // namespace MainGame
