/*
 * Multiplies the local rotation by a small z turn every frame: speed 90 with a 0.02 s frame adds
 * 1.8 degrees.
 */
#include "GameScripts/UIModule/Components/Widgets/UIRotate.h"

#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Quaternion.h"

namespace MainGame
{

void UIRotate::Update()
{
    Engine::Transform* self = transform();
    self->SetLocalRotation(self->localRotation() *
                           Engine::Quaternion::AngleAxis(speed * Engine::Time::deltaTime(), {0, 0, 1}));
}

} // namespace MainGame
