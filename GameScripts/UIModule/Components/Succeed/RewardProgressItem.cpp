/*
 * Init chooses the sprites and sets the lit picture's starting alpha at once; UpdateSelected later
 * changes that alpha alone, so Init has to run first for the right pictures to show.
 */
#include "GameScripts/UIModule/Components/Succeed/RewardProgressItem.h"

#include "Engine/Core/Transform.h"
#include "Engine/UI/UITweenShortcuts.h"

namespace MainGame
{

void RewardProgressItem::Init(bool start, bool end, bool selected)
{
    // Only x is negated, so one end sprite can serve both ends of the bar.
    if (end)
        transform()->SetLocalScale({-1, 1, 1});
    _startOrEnd = start || end;
    if (fill)
        fill->SetSprite(_startOrEnd ? startUnselect.Get() : unselect.Get());
    if (slider)
    {
        slider->SetSprite(_startOrEnd ? startSelect.Get() : select.Get());
        slider->SetColor({1, 1, 1, selected ? 1.0f : 0.0f});
    }
}

void RewardProgressItem::UpdateSelected(bool selected, bool anim)
{
    if (!slider)
        return;
    const float alpha = selected ? 1.0f : 0.0f;
    if (anim)
        Engine::DoFade(slider.Get(), alpha, FadeTime);
    else
        slider->SetColor({1, 1, 1, alpha});
}

} // namespace MainGame
