/*
 * Init builds the row of steps and keeps them in _items, which UpdateProgress later indexes to
 * fade in one step's slider; Init therefore has to run first.
 */
#include "GameScripts/UIModule/Components/Succeed/RewardProgress.h"

#include "Engine/Core/Object.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/UITweenShortcuts.h"

namespace MainGame
{

void RewardProgress::Init(int max, int current)
{
    _max = max;
    _items.clear();
    if (!item || !content)
        return;
    for (int i = 0; i < max; ++i)
    {
        RewardProgressItem* step = Engine::Object::Instantiate(item.Get(), content.Get());
        if (!step)
            continue;
        step->gameObject()->SetActive(true);
        // With max 10 and current 3, indices 0 to 2 start lit, index 0 is the first and index 9
        // the last.
        step->Init(i == 0, i == max - 1, i < current);
        _items.emplace_back(step);
    }
}

void RewardProgress::UpdateProgress(int current)
{
    // Step 4 is index 3; a step of 0 or one beyond the row is ignored.
    const int index = current - 1;
    if (index < 0 || index >= static_cast<int>(_items.size()) || !_items[static_cast<size_t>(index)])
        return;
    if (Engine::Image* slider = _items[static_cast<size_t>(index)]->slider.Get())
        Engine::DoFade(slider, 1, RewardProgressItem::FadeTime);
}

} // namespace MainGame
