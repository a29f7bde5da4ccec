/*
 * Drives the transition as a chain of callbacks: the panel starts a stage on the current effect,
 * and the effect reports back through the handler methods, which start the next one. The usual
 * order is prepare, in, load, open, out. When transitionSameTime is true, the load comes right
 * after prepare, and in and out both start once the next panel is open. m_OpenParam marks a
 * running transition: OnClose clears it, and later prepare, in, load or open reports then do
 * nothing.
 */
#include "LumoFramework/Scripts/Framework/UIModule/TransitionPanel.h"

#include "LumoFramework/Scripts/Framework/ResModule/ResLoader.h"
#include "LumoFramework/Scripts/Framework/UIModule/UIMgr.h"

namespace Lumo
{

void TransitionPanel::OnPanelOpen(const Engine::Args& args)
{
    using Builder = std::shared_ptr<TransitionHelper::OpenParam>;
    Builder builder = args.Is<Builder>(0) ? args.Get<Builder>(0) : nullptr;
    if (!builder)
    {
        CloseSelfPanel();
        return;
    }
    m_OpenParam = std::move(builder);
    m_Action = m_OpenParam->action();
    // The handler is set first because PrepareTransition may report back at once, as the panel's
    // own effect does.
    Action().SetTransitionHandler(this);
    Action().PrepareTransition();
}

void TransitionPanel::OnTransitionPrepareFinish()
{
    if (!m_OpenParam)
        return;
    if (Action().transitionSameTime())
        LoadNextPanel();
    else
        Action().TransitionIn(m_OpenParam->prePanel());
}

void TransitionPanel::OnTransitionInFinish()
{
    if (!m_OpenParam)
        return;
    // The builder may be forgotten by the time the load returns, when it finished at once.
    std::shared_ptr<TransitionHelper::OpenParam> param = m_OpenParam;
    if (!Action().transitionSameTime())
        LoadNextPanel();
    if (param->needClosePrePanel())
        if (AbstractPanel* pre = param->prePanel())
            UIMgr::S()->ClosePanel(pre);
}

void TransitionPanel::LoadNextPanel()
{
    if (m_NextPanelResLoader)
        m_NextPanelResLoader->ReleaseAllRes();
    else
        m_NextPanelResLoader = ResLoader::Allocate("SwitchAnimPanel");
    if (!m_OpenParam->hasNextPanel())
    {
        OnNextPanelResLoaded();
        return;
    }
    const UIData* data = UIDataTable::Get(m_OpenParam->nextPanelUIID());
    if (!data)
        return;
    m_NextPanelResLoader->Add2Load(data->name());
    Engine::Ref<TransitionPanel> self(this);
    m_NextPanelResLoader->LoadAsync(
        [self]
        {
            if (self)
                self->OnNextPanelResLoaded();
        });
}

void TransitionPanel::OnNextPanelResLoaded()
{
    if (!m_OpenParam)
        return;
    // Held for the call: with no next panel the effect may finish and the panel forget it before it is told.
    std::shared_ptr<ITransitionAction> external = m_Action;
    ITransitionAction& action = external ? *external : *this;
    if (m_OpenParam->hasNextPanel())
    {
        Engine::Ref<TransitionPanel> self(this);
        UIMgr::S()->OpenPanel(
            m_OpenParam->nextPanelUIID(), PanelType::Auto,
            [self](AbstractPanel* panel)
            {
                if (self)
                    self->OnNextPanelOpened(panel);
            },
            m_OpenParam->args());
    }
    else
        OnNextPanelOpened(nullptr);
    // Follows the open request, not its result: OnNextPanelOpened may have run by now or may still
    // be to come.
    action.OnNextPanelReady();
}

void TransitionPanel::OnNextPanelOpened(AbstractPanel* panel)
{
    if (!m_OpenParam)
        return;
    RecycleLoader();
    m_NextPanel = panel;
    // A same-time effect has had no in stage yet; for the others it ended before the load began.
    if (Action().transitionSameTime())
        Action().TransitionIn(m_OpenParam->prePanel());
    Action().TransitionOut(panel);
}

void TransitionPanel::OnTransitionOutFinish()
{
    // The next panel is told before the close, because OnClose forgets it. It is null when there
    // was no next panel.
    if (AbstractPanel* next = m_NextPanel.Get())
        next->OnTransitionFinish(true);
    CloseSelfPanel();
}

void TransitionPanel::OnClose()
{
    AbstractPanel::OnClose();
    // Moved out so that the effect lives through OnTransitionDestroy while Action() already falls
    // back to the panel itself.
    std::shared_ptr<ITransitionAction> action = std::move(m_Action);
    if (action)
        action->OnTransitionDestroy();
    m_OpenParam.reset();
    m_NextPanel = nullptr;
    RecycleLoader();
}

// Called after the open and again on close; the emptied pointer makes the second call do nothing.
void TransitionPanel::RecycleLoader()
{
    if (m_NextPanelResLoader)
        m_NextPanelResLoader->Recycle2Cache();
    m_NextPanelResLoader.reset();
}

} // namespace Lumo
