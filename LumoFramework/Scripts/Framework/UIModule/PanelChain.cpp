/*
 * Each OpenAction ties a stack position to a panel that may arrive later through a callback.
 * Opening hides the elements below, pushes the new one and shows it, which starts its load;
 * closing pops the top and shows the next. Elements with a master go through the manager's
 * dependant calls, the others through its ordinary ones.
 */
#include "LumoFramework/Scripts/Framework/UIModule/PanelChain.h"

#include "LumoFramework/Scripts/Framework/UIModule/UIMgr.h"

namespace Lumo
{

PanelChain::OpenAction::OpenAction(int uiID, AbstractPanel* masterPanel) : m_MasterPanel(masterPanel), m_UIID(uiID) {}

void PanelChain::OpenAction::Show()
{
    if (!m_Panel)
        Load();
    m_VisibleFlag = true;
    if (AbstractPanel* panel = m_Panel.Get())
        panel->SetCustomVisibleFlag(true);
}

void PanelChain::OpenAction::Hide()
{
    m_VisibleFlag = false;
    if (AbstractPanel* panel = m_Panel.Get())
        panel->SetCustomVisibleFlag(false);
}

void PanelChain::OpenAction::Close()
{
    AbstractPanel* panel = m_Panel.Get();
    if (!panel)
        return;
    // HasMaster tells whether a master was given, the inner test whether it still exists. A
    // dependant whose master died must not fall through to the ordinary close.
    if (!HasMaster())
        UIMgr::S()->ClosePanel(panel);
    else if (AbstractPanel* master = m_MasterPanel.Get())
        UIMgr::S()->CloseDependPanel(master->panelID(), m_UIID);
}

void PanelChain::OpenAction::Load()
{
    // The callback may run after the chain has dropped this element, so it locks the weak pointer
    // before storing the panel.
    auto deliver = [weak = weak_from_this()](AbstractPanel* panel)
    {
        if (std::shared_ptr<OpenAction> self = weak.lock())
            self->m_Panel = panel;
    };
    if (!HasMaster())
        UIMgr::S()->OpenPanel(m_UIID, PanelType::Auto, std::move(deliver), m_Args);
    else if (AbstractPanel* master = m_MasterPanel.Get())
        UIMgr::S()->OpenDependPanel(master->panelID(), m_UIID, std::move(deliver), 1, m_Args);
}

void PanelChain::OpenById(int uiID, AbstractPanel* masterPanel, const Engine::Args& args)
{
    auto action = std::make_shared<OpenAction>(uiID, masterPanel);
    action->SetParam(args);
    // Hiding comes before the push, so the new element is not hidden with the rest.
    for (const std::shared_ptr<OpenAction>& below : m_Stack)
        below->Hide();
    m_Stack.push_back(action);
    action->Show();
}

void PanelChain::CloseTopPanel()
{
    if (m_Stack.empty())
        return;
    // The element leaves the stack before its panel closes, so code run by the close sees the
    // chain without it; the local pointer keeps it alive meanwhile.
    std::shared_ptr<OpenAction> top = std::move(m_Stack.back());
    m_Stack.pop_back();
    top->Close();
    if (!m_Stack.empty())
        m_Stack.back()->Show();
}

void PanelChain::CloseRootPanel()
{
    // The root panel is held apart from the stack, so closing it leaves the stacked elements in
    // place.
    if (AbstractPanel* panel = m_RootPanel.Get())
        UIMgr::S()->ClosePanel(panel);
}

} // namespace Lumo
