#pragma once
// Plays a named sound when bound to a button's or toggle's event on a template.
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Reflection/Reflect.h"

#include <string>

namespace Lumo
{

class UIClickSoundComponent : public Engine::MonoBehaviour
{
    ENGINE_COMPONENT(UIClickSoundComponent, soundName)

public:
    // soundName, or defaultSoundName when it is empty; an error line when both are.
    void PlaySound();
    void PlayToggleSound(bool isOn)
    {
        (void)isOn;
        PlaySound();
    }

    std::string soundName;
    static inline std::string defaultSoundName;
};

} // namespace Lumo
