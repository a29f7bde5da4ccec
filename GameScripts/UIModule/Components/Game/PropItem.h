#pragma once
// The badge of a prop button: the number of props owned, or a plus sign when none is left.
#include "Engine/Core/GameObject.h"
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/Text.h"

namespace MainGame
{

class PropItem : public Engine::MonoBehaviour
{
    ENGINE_COMPONENT(PropItem, add, count)

public:
    Engine::Ref<Engine::GameObject> add;
    Engine::Ref<Engine::Text> count;

    void UpdateCount(int cnt);
};

} // namespace MainGame
