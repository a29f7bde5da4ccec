#pragma once
// The short-lived panel behind a screen transition: it takes its builder from its open arguments, lets the effect
// prepare, go in over the previous panel, loads and opens the next panel, lets the effect go out over it, tells the
// next panel the transition finished and closes itself. Without an effect of its own the panel is its effect and
// finishes every step at once.
//
// Decisions:
// - The builder arrives as a shared TransitionHelper::OpenParam; any other first argument counts as none.
// - Callbacks of loads and opens hold a Ref to the panel, so a transition closed early drops what arrives late.
// - Only the id -1 means "no next panel"; any other id, negative ones included, is loaded and opened.
// - Dynamic resources of the next panel's registry class are not collected (no registration names a class).
// Main thread only.
#include "Engine/Core/Ref.h"
#include "LumoFramework/Scripts/Framework/UIModule/AbstractPanel.h"
#include "LumoFramework/Scripts/Framework/UIModule/ITransitionAction.h"
#include "LumoFramework/Scripts/Framework/UIModule/TransitionHelper.h"

#include <memory>

namespace Lumo
{

class ResLoader;

class TransitionPanel : public AbstractPanel, public ITransitionHandler, public ITransitionAction
{
    ENGINE_COMPONENT_DERIVED(TransitionPanel, AbstractPanel)

public:
    // ITransitionHandler
    AbstractPanel* transitionPanel() override { return this; }
    void OnTransitionPrepareFinish() override;
    void OnTransitionInFinish() override;
    void OnTransitionOutFinish() override;

    // ITransitionAction: the panel as its own effect.
    ITransitionHandler* transitionHandler() const override { return const_cast<TransitionPanel*>(this); }
    void SetTransitionHandler(ITransitionHandler* handler) override { (void)handler; }
    bool transitionSameTime() const override { return false; }
    void PrepareTransition() override { OnTransitionPrepareFinish(); }
    void TransitionIn(AbstractPanel* panel) override
    {
        (void)panel;
        OnTransitionInFinish();
    }
    void TransitionOut(AbstractPanel* panel) override
    {
        (void)panel;
        OnTransitionOutFinish();
    }
    void OnTransitionDestroy() override {}
    void OnNextPanelReady() override {}

    void OnPanelOpen(const Engine::Args& args) override;
    void OnClose() override;
    using AbstractPanel::OnPanelOpen;

    AbstractPanel* nextPanel() const { return m_NextPanel.Get(); }

private:
    // The builder's effect, or the panel itself.
    ITransitionAction& Action() { return m_Action ? *m_Action : *this; }
    void LoadNextPanel();
    void OnNextPanelResLoaded();
    void OnNextPanelOpened(AbstractPanel* panel);
    void RecycleLoader();

    std::shared_ptr<TransitionHelper::OpenParam> m_OpenParam;
    std::shared_ptr<ResLoader> m_NextPanelResLoader;
    std::shared_ptr<ITransitionAction> m_Action;
    Engine::Ref<AbstractPanel> m_NextPanel;
};

} // namespace Lumo
