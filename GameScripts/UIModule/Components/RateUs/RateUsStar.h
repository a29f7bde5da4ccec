#pragma once
// One star of the rating dialog: its button reports the star's id, and UpdateStar lights every star up to the
// picked one and gives the picked one a short pulse.
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Events/Event.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Render/Sprite.h"
#include "Engine/UI/Image.h"
#include "GameScripts/UIModule/Components/Base/MyButton.h"

namespace MainGame
{

class RateUsStar : public Engine::MonoBehaviour
{
    ENGINE_COMPONENT(RateUsStar, id, star, button, normal, select)

public:
    static constexpr float kPulseScale = 1.2f;
    static constexpr float kPulseSeconds = 0.1f;

    int id = 0;
    Engine::Ref<Engine::Image> star;
    Engine::Ref<MyButton> button;
    Engine::Ref<Engine::Sprite> normal;
    Engine::Ref<Engine::Sprite> select;
    Engine::Event<int> OnRateUsStarClick;

    void UpdateStar(int selectId);

protected:
    void Start() override;
};

} // namespace MainGame
