#pragma once
// Marks a child canvas whose order, camera and sorting layer the panel's sort pass must leave alone (with `skip`).
#include "Engine/Core/Component.h"
#include "Engine/Reflection/Reflect.h"

namespace Lumo
{

class FixCanvas final : public Engine::Component
{
    ENGINE_COMPONENT(FixCanvas, skip)

public:
    bool skip = false;
};

} // namespace Lumo
