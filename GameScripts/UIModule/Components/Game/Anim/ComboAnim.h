#pragma once
// The combo badge of the game screen: the word picture before one or two digit pictures. The badge has two digit
// places; a combo of 100 or more shows its last two digits.
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Render/Sprite.h"
#include "Engine/UI/Image.h"

#include <vector>

namespace MainGame
{

class ComboAnim : public Engine::MonoBehaviour
{
    ENGINE_COMPONENT(ComboAnim, combo, number1, number2, numbers)

public:
    Engine::Ref<Engine::Image> combo;
    Engine::Ref<Engine::Image> number1;
    Engine::Ref<Engine::Image> number2;
    // Index = digit 0..9.
    std::vector<Engine::Ref<Engine::Sprite>> numbers;

    void ShowCombo(int cmb);
    void PlayComboAnim() {}

private:
    void InitCombo(int cmb);
    Engine::Sprite* GetNumber(int num) const;
};

} // namespace MainGame
