/*
 * Brings the open panels into order, sets which of them are shown, and then delivers pending
 * opens. Callers only raise flags, and Update does the work when a flag or a list change is
 * waiting. A pass runs sort, visibility and open in that order, because an open reaches only a
 * panel whose game object is already active. Panel hooks and listeners can change the entries
 * meanwhile, so loops walk copies or read the list anew, and panel refs are tested again after
 * such calls.
 */
#include "LumoFramework/Scripts/Framework/UIModule/PanelSorter.h"

#include "LumoFramework/Scripts/Framework/App/LayerDefine.h"
#include "LumoFramework/Scripts/Framework/DebugModule/Log.h"
#include "LumoFramework/Scripts/Framework/EventModule/EngineEventID.h"
#include "LumoFramework/Scripts/Framework/EventModule/EnumEventSystem.h"
#include "LumoFramework/Scripts/Framework/UIModule/AbstractPanel.h"
#include "LumoFramework/Scripts/Framework/UIModule/UIRoot.h"
#include "LumoFramework/Scripts/Framework/UIModule/UITools.h"

namespace Lumo
{

PanelSorter::PanelSorter(PanelEntries& entries, std::function<UIRoot*()> uiRoot)
    : m_Entries(entries), m_UIRoot(std::move(uiRoot))
{
}

void PanelSorter::Update()
{
    if (m_PanelSortingOrderDirty || m_Entries.listChanged())
        ReSortPanel();
}

void PanelSorter::SetTopPanelHideMask(PanelHideMask value)
{
    if (value == m_TopPanelHideMask)
        return;
    m_TopPanelHideMask = value;
    m_PanelSortingOrderDirty = true;
}

void PanelSorter::ReSortPanel()
{
    bool again = true;
    while (again)
    {
        again = false;
        // Both flags are cleared before the work, so a change made by a hook during the pass
        // raises them again and is noticed below or by the next Update.
        m_PanelSortingOrderDirty = false;
        m_Entries.ClearListChanged();
        m_Entries.Sort(PanelCompare);
        const std::vector<PanelInfoPtr> sorted = m_Entries.active();
        int position = 0;
        int order = 0;
        for (const PanelInfoPtr& entry : sorted)
            if (AbstractPanel* panel = entry->panel())
            {
                // Each panel starts from the highest order of the one before: if the first reports
                // 30, the second is given 30. Entries without a panel use up no position.
                panel->SetSiblingIndexAndSortingOrder(position++, order);
                order = panel->maxSortingOrder();
            }
        UpdatePanelVisible();
        for (size_t i = 0; i < m_Entries.active().size(); ++i)
        {
            PanelInfoPtr entry = m_Entries.active()[i];
            DeliverOpen(entry);
            if (m_Entries.listChanged() || m_PanelSortingOrderDirty)
            {
                again = true;
                break;
            }
        }
    }
    EnumEventSystem::S()->Send(EngineEventID::OnPanelUpdate);
}

void PanelSorter::UpdatePanelVisible()
{
    // The mask gathers from front to back, so a panel affects only those behind it. If the front
    // panel's mask is UnInteractive, it stays interactive itself while the ones behind are visible
    // but take no input.
    PanelHideMask mask = m_TopPanelHideMask;
    const std::vector<PanelInfoPtr> entries = m_Entries.active();
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
    {
        PanelInfo& entry = **it;
        if (entry.sortIndex() < 0)
        {
            SetEntryActive(entry, false, false);
            continue;
        }
        const bool visible = !HasFlag(mask, PanelHideMask::Hide);
        const bool interactive = visible && !HasFlag(mask, PanelHideMask::UnInteractive);
        SetEntryActive(entry, visible, interactive);
        // A panel that the mask hides still adds its own mask, as long as its custom flag is set.
        if (AbstractPanel* panel = entry.panel())
            if (panel->customVisibleFlag())
                mask = mask | panel->hideMask();
    }
}

void PanelSorter::SetEntryActive(PanelInfo& entry, bool visible, bool interactive)
{
    Engine::Ref<AbstractPanel> panel = entry.m_Panel;
    if (!panel)
        return;
    const bool shown = visible && panel->customVisibleFlag();
    const ePanelState state = !shown        ? ePanelState::UnVisible
                              : interactive ? ePanelState::Interactive
                                            : ePanelState::OnlyVisible;
    // The dirty flag forces the state to be applied again even when it has not changed.
    if (state == entry.m_PanelState && !entry.m_IsStateDirty)
        return;
    entry.m_IsStateDirty = false;
    entry.m_PanelState = state;
    Engine::GameObject* go = panel->gameObject();
    if (shown)
    {
        if (!go->activeSelf())
            go->SetActive(true);
        if (!panel)
            return;
        UITools::SetGameObjectLayer(go, LayerDefine::LAYER_UI);
        UITools::SetGraphicRaycasterState(go, interactive);
        // The current position must be given back before the next step overwrites it with the
        // default one.
        if (UIRoot* root = m_UIRoot())
            root->ReleaseFreePos(go->transform()->localPosition());
        go->transform()->SetLocalPosition(entry.m_DefaultPos);
        panel->OnBecomeVisible();
        return;
    }
    // An inactive object takes no parking position and gets no hide hook; only its state is
    // recorded.
    if (!go->activeSelf())
        return;
    UITools::SetGameObjectLayer(go, LayerDefine::LAYER_HIDE_UI);
    if (UIRoot* root = m_UIRoot())
        go->transform()->SetLocalPosition(root->RequireNextFreePos());
    panel->OnBecomeHide();
}

void PanelSorter::DeliverOpen(const PanelInfoPtr& entry)
{
    if (entry->m_NextMaster == entry->m_CurrentMaster)
        return;
    if (entry->m_NextMaster == -1)
    {
        entry->m_CurrentMaster = -1;
        return;
    }
    Engine::Ref<AbstractPanel> panel = entry->m_Panel;
    // The two masters stay different here, so a later pass tries this open again.
    if (!panel || !panel->gameObject()->activeSelf())
        return;
    // Recorded before any callback runs, so a restarted pass does not deliver the same open twice.
    entry->m_CurrentMaster = entry->m_NextMaster;
    const PanelInfo::OpenParam* request = entry->FindRequest(entry->m_CurrentMaster);
    if (!request)
    {
        entry->m_NextMaster = -1;
        entry->m_CurrentMaster = -1;
        return;
    }
    // Arguments and listeners are taken out of the entry first, since a listener may change its
    // requests or add listeners.
    const Engine::Args args = request->Args;
    std::vector<PanelInfo::OpenCallback> listeners = std::move(entry->m_OpenListeners);
    entry->m_OpenListeners.clear();
    for (const PanelInfo::OpenCallback& listener : listeners)
        if (panel)
            listener(panel.Get());
    if (!panel || entry->m_Panel != panel)
        return;
    panel->OnPanelOpen(true, args);
    if (panel)
        Log::Log_FrameWork("打开界面: " + panel->gameObject()->name());
}

} // namespace Lumo
