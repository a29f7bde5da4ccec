#pragma once
// Shows one of two roots by a toggle's value: the enable root when on, the disable root when off.
#include "Engine/Core/GameObject.h"
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/Toggle.h"

namespace Lumo
{

class ToggleExtend : public Engine::MonoBehaviour
{
    ENGINE_COMPONENT(ToggleExtend, m_Toggle, m_EnableStateRoot, m_DisableStateRoot)

public:
    void Awake() override;
    void OnDestroy() override;

    Engine::Toggle* toggle() const { return m_Toggle.Get(); }
    void SetEnableStateRoot(Engine::GameObject* root);
    void SetDisableStateRoot(Engine::GameObject* root);

    Engine::Ref<Engine::Toggle> m_Toggle;
    Engine::Ref<Engine::GameObject> m_EnableStateRoot;
    Engine::Ref<Engine::GameObject> m_DisableStateRoot;

private:
    void Apply(bool isOn);
    bool IsOn() const { return m_Toggle && m_Toggle->isOn(); }
};

} // namespace Lumo
