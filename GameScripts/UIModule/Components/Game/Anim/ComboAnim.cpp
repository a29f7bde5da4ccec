/*
 * Positions the word and digit pictures at fixed x offsets and picks the digit sprites from a
 * table indexed by value. Parts that are not set are skipped.
 */
#include "GameScripts/UIModule/Components/Game/Anim/ComboAnim.h"

#include "Engine/Core/GameObject.h"

namespace MainGame
{

namespace
{

void Place(Engine::Image* image, float x)
{
    if (image)
        image->transform()->SetLocalPosition({x, 0, 0});
}

} // namespace

void ComboAnim::ShowCombo(int cmb)
{
    InitCombo(cmb);
}

void ComboAnim::InitCombo(int cmb)
{
    const bool twoDigits = cmb >= 10;
    Place(combo.Get(), twoDigits ? -83.0f : -50.0f);
    Place(number1.Get(), twoDigits ? -33.0f : 0.0f);
    Place(number2.Get(), 33.0f);
    // 47 gives 4 here and 7 below; 123 gives 12 % 10 = 2 and then 3. A single digit is used as it
    // is, with the second place hidden.
    if (number1)
        number1->SetSprite(GetNumber(twoDigits ? cmb / 10 % 10 : cmb));
    if (number2)
    {
        number2->gameObject()->SetActive(twoDigits);
        if (twoDigits)
            number2->SetSprite(GetNumber(cmb % 10));
    }
}

// A number outside the table (a negative combo) gives no picture.
Engine::Sprite* ComboAnim::GetNumber(int num) const
{
    if (num < 0 || num >= static_cast<int>(numbers.size()))
        return nullptr;
    return numbers[static_cast<size_t>(num)].Get();
}

} // namespace MainGame
