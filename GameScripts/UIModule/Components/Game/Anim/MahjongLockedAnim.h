#pragma once
// The lock message of a locked press below level 10: the text rises from the tile and fades after 1 s. The faded
// message stays until the board's next lock display destroys it.
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Tasks/Task.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Text.h"

#include <string>

namespace MainGame
{

class MahjongLockedAnim : public Engine::MonoBehaviour
{
    ENGINE_COMPONENT(MahjongLockedAnim, canvas, message)

public:
    Engine::Ref<Engine::CanvasGroup> canvas;
    Engine::Ref<Engine::Text> message;

    // Ends at once; the tweens run on.
    Engine::Task<> PlayLockedAnim(std::string msg);
};

} // namespace MainGame
