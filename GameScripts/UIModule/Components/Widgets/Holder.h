#pragma once
// A placeholder of the first scene: it destroys its object when the splash screen has opened (GameEvent RemoveHolder).
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Events/Args.h"
#include "Engine/Reflection/Reflect.h"

namespace MainGame
{

class Holder : public Engine::MonoBehaviour
{
    ENGINE_COMPONENT(Holder)

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnRemoveHolder(int key, const Engine::Args& args);

    bool _registered = false;
};

} // namespace MainGame
