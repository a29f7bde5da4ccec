#pragma once
// A transition effect that loads the wipe template "SwitchAnimShaderAnim", attaches a copy under the transition
// panel and closes the wipe over the previous panel and opens it over the next one.
//
// Decisions:
// - The handler is reached through a Ref to its transition panel, so a panel closed during the load is not called.
// - A template that fails to load, or carries no wipe, finishes the step at once: the transition still ends.
// Main thread only.
#include "Engine/Core/Ref.h"
#include "LumoFramework/Scripts/Framework/UIModule/AbstractPanel.h"
#include "LumoFramework/Scripts/Framework/UIModule/ITransitionAction.h"
#include "LumoFramework/Scripts/Framework/UIModule/SwitchAnimShaderEffect.h"

#include <memory>

namespace Lumo
{

class ResLoader;

class FadeInOutAction : public ITransitionAction, public std::enable_shared_from_this<FadeInOutAction>
{
public:
    ITransitionHandler* transitionHandler() const override;
    void SetTransitionHandler(ITransitionHandler* handler) override;
    bool transitionSameTime() const override { return false; }
    void PrepareTransition() override;
    void TransitionIn(AbstractPanel* panel) override;
    void TransitionOut(AbstractPanel* panel) override;
    void OnTransitionDestroy() override;
    void OnNextPanelReady() override {}

    SwitchAnimShaderEffect* effect() const { return m_Effect.Get(); }

private:
    void OnTemplateLoaded();

    Engine::Ref<AbstractPanel> m_Handler;
    std::shared_ptr<ResLoader> m_ResLoader;
    Engine::Ref<SwitchAnimShaderEffect> m_Effect;
};

} // namespace Lumo
