/*
 * Looks both names up at each call, so a changed shared default is used from the next click on by
 * components without their own name.
 */
#include "LumoFramework/Scripts/Framework/UIModule/Widgets/UIClickSoundComponent.h"

#include "Engine/Core/Debug.h"
#include "LumoFramework/Scripts/Framework/AudioModule/AudioMgr.h"

namespace Lumo
{

void UIClickSoundComponent::PlaySound()
{
    const std::string& name = soundName.empty() ? defaultSoundName : soundName;
    if (name.empty())
    {
        Engine::Debug::LogError("sound name is null!!!");
        return;
    }
    AudioMgr::S()->PlaySound(name, false, {}, -1);
}

} // namespace Lumo
