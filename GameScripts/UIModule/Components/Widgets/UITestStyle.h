#pragma once
// Swaps a picture by the A/B test "TEST_Mahjong_Button": `newUI` for group 2, `defUI` for every other group,
// ungrouped included. Chosen once, when the object first becomes active.
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Render/Sprite.h"
#include "Engine/UI/Image.h"

namespace MainGame
{

class UITestStyle : public Engine::MonoBehaviour
{
    ENGINE_COMPONENT(UITestStyle, image, defUI, newUI)

public:
    static constexpr const char* kTest = "TEST_Mahjong_Button";

    Engine::Ref<Engine::Image> image;
    Engine::Ref<Engine::Sprite> defUI;
    Engine::Ref<Engine::Sprite> newUI;

protected:
    void Start() override;
};

} // namespace MainGame
