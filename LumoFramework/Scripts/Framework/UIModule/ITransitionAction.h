#pragma once
// The contracts between a transition panel and its exchangeable effect: the effect is driven through
// ITransitionAction and reports each finished step back through the handler (the transition panel).
namespace Lumo
{

class AbstractPanel;

class ITransitionHandler
{
public:
    virtual ~ITransitionHandler() = default;
    virtual AbstractPanel* transitionPanel() = 0;
    virtual void OnTransitionPrepareFinish() = 0;
    virtual void OnTransitionInFinish() = 0;
    virtual void OnTransitionOutFinish() = 0;
};

class ITransitionAction
{
public:
    virtual ~ITransitionAction() = default;
    virtual ITransitionHandler* transitionHandler() const = 0;
    virtual void SetTransitionHandler(ITransitionHandler* handler) = 0;
    // True: the next panel is loaded before the effect goes in, and in and out run back to back once it is there.
    virtual bool transitionSameTime() const = 0;
    virtual void PrepareTransition() = 0;
    virtual void TransitionIn(AbstractPanel* panel) = 0;
    virtual void TransitionOut(AbstractPanel* panel) = 0;
    virtual void OnTransitionDestroy() = 0;
    virtual void OnNextPanelReady() = 0;
};

class ITransitionProgress
{
public:
    virtual ~ITransitionProgress() = default;
    virtual float GetTransitionProgress() = 0;
};

} // namespace Lumo
