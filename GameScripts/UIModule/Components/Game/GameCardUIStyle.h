#pragma once
// A board decoration swapped by the A/B test "TEST_Mahjong_Landscape": when the component starts, its image shows
// `newUI` for groups 2 and 3 and `defUI` otherwise. The three fields are set in the template.
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Render/Sprite.h"
#include "Engine/UI/Image.h"

namespace MainGame
{

class GameCardUIStyle : public Engine::MonoBehaviour
{
    ENGINE_COMPONENT(GameCardUIStyle, image, defUI, newUI)

public:
    Engine::Ref<Engine::Image> image;
    Engine::Ref<Engine::Sprite> defUI;
    Engine::Ref<Engine::Sprite> newUI;

protected:
    void Start() override;
};

} // namespace MainGame
