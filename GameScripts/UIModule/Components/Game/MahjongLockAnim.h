#pragma once
// The lock icons of a tile locked on both sides: each icon pops in, wiggles and shrinks away again (1.11 s), on
// their own canvas one sorting step above the tile's layer.
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Tween/Sequence.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"

#include <vector>

namespace MainGame
{

class MahjongLockAnim : public Engine::MonoBehaviour
{
    ENGINE_COMPONENT(MahjongLockAnim, canvas, locks)

public:
    Engine::Ref<Engine::Canvas> canvas;
    std::vector<Engine::Ref<Engine::Image>> locks;

    void Init(int order);
    void PlayLockAnim();
    void RemoveLockAnim();

private:
    void StopSequences();

    std::vector<Engine::Sequence> _sequences;
};

} // namespace MainGame
