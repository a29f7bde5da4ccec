/*
 * Keeps two roots in opposite active states. Awake subscribes Apply to the toggle's value event
 * and also runs it once, so the roots match the starting value before any change; OnDestroy
 * removes the same binding.
 */
#include "LumoFramework/Scripts/Framework/UIModule/Widgets/ToggleExtend.h"

namespace Lumo
{

void ToggleExtend::Awake()
{
    if (!m_Toggle)
        m_Toggle = GetComponent<Engine::Toggle>();
    if (Engine::Toggle* t = m_Toggle.Get())
    {
        t->onValueChanged() += Engine::Action<bool>::Bind(this, &ToggleExtend::Apply);
        Apply(t->isOn());
    }
}

void ToggleExtend::OnDestroy()
{
    if (Engine::Toggle* t = m_Toggle.Get())
        t->onValueChanged() -= Engine::Action<bool>::Bind(this, &ToggleExtend::Apply);
}

void ToggleExtend::SetEnableStateRoot(Engine::GameObject* root)
{
    // Apply reaches only the root held now, so the one being replaced is hidden here or it would
    // keep its last state.
    if (m_EnableStateRoot)
        m_EnableStateRoot->SetActive(false);
    m_EnableStateRoot = root;
    Apply(IsOn());
}

void ToggleExtend::SetDisableStateRoot(Engine::GameObject* root)
{
    if (m_DisableStateRoot)
        m_DisableStateRoot->SetActive(false);
    m_DisableStateRoot = root;
    Apply(IsOn());
}

void ToggleExtend::Apply(bool isOn)
{
    if (m_EnableStateRoot)
        m_EnableStateRoot->SetActive(isOn);
    if (m_DisableStateRoot)
        m_DisableStateRoot->SetActive(!isOn);
}

} // namespace Lumo
