#pragma once
// The ten-step bar towards the gift of every tenth level: `max` copies of the step template under `content`, the
// first `current` of them lit.
#include "Engine/Core/GameObject.h"
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Reflection/Reflect.h"
#include "GameScripts/UIModule/Components/Succeed/RewardProgressItem.h"

#include <vector>

namespace MainGame
{

class RewardProgress : public Engine::MonoBehaviour
{
    ENGINE_COMPONENT(RewardProgress, content, item)

public:
    Engine::Ref<Engine::Transform> content;
    Engine::Ref<RewardProgressItem> item;

    void Init(int max, int current);
    // Lights step `current` (counting from 1) with a fade.
    void UpdateProgress(int current);

    const std::vector<Engine::Ref<RewardProgressItem>>& items() const { return _items; }

private:
    std::vector<Engine::Ref<RewardProgressItem>> _items;
    int _max = 0;
};

} // namespace MainGame
