/*
 * Listens for one event from Start until the event arrives or the object is destroyed, whichever
 * comes first; `_registered` records whether the listener still has to be removed.
 */
#include "GameScripts/UIModule/Components/Widgets/Holder.h"

#include "Engine/Core/GameObject.h"
#include "GameScripts/App/GameEvent.h"
#include "LumoFramework/Scripts/Framework/EventModule/EnumEventSystem.h"

namespace MainGame
{

void Holder::Start()
{
    _registered = Lumo::EnumEventSystem::S()->Register(Mahjong::GameEvent::RemoveHolder,
                                                       Lumo::OnEvent::Bind(this, &Holder::OnRemoveHolder));
}

void Holder::OnDestroy()
{
    // False when the event has already removed the listener, so it isn't removed a second time.
    if (_registered)
        Lumo::EnumEventSystem::S()->UnRegister(Mahjong::GameEvent::RemoveHolder,
                                               Lumo::OnEvent::Bind(this, &Holder::OnRemoveHolder));
    _registered = false;
}

void Holder::OnRemoveHolder(int key, const Engine::Args& args)
{
    (void)key;
    (void)args;
    // Unregisters before asking for destruction, so a repeated event can't reach this object
    // again.
    Lumo::EnumEventSystem::S()->UnRegister(Mahjong::GameEvent::RemoveHolder,
                                           Lumo::OnEvent::Bind(this, &Holder::OnRemoveHolder));
    _registered = false;
    Engine::Object::Destroy(gameObject());
}

} // namespace MainGame
