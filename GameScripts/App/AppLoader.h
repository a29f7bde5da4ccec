#pragma once
// Placed in the first scene: starts the application when it wakes.
#include "Engine/Core/MonoBehaviour.h"

namespace Mahjong
{

class AppLoader : public Engine::MonoBehaviour
{
public:
    void Awake() override;
};

} // namespace Mahjong
