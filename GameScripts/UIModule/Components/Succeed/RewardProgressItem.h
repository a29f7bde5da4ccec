#pragma once
// One step of the ten-step bar towards the gift: a frame picture (`fill`) and the lit picture over it (`slider`),
// shown by its alpha. The first and the last step use the end pictures; the last one is mirrored.
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Render/Sprite.h"
#include "Engine/UI/Image.h"

namespace MainGame
{

class RewardProgressItem : public Engine::MonoBehaviour
{
    ENGINE_COMPONENT(RewardProgressItem, fill, slider, unselect, select, startSelect, startUnselect)

public:
    static constexpr float FadeTime = 0.3f;

    Engine::Ref<Engine::Image> fill;
    Engine::Ref<Engine::Image> slider;
    Engine::Ref<Engine::Sprite> unselect;
    Engine::Ref<Engine::Sprite> select;
    Engine::Ref<Engine::Sprite> startSelect;
    Engine::Ref<Engine::Sprite> startUnselect;

    void Init(bool start, bool end, bool selected);
    void UpdateSelected(bool selected, bool anim);

    bool startOrEnd() const { return _startOrEnd; }

private:
    bool _startOrEnd = false;
};

} // namespace MainGame
