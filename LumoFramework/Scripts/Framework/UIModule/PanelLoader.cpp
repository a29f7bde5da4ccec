/*
 * Loaded templates become bound panels or pages on behalf of the manager, which is reached through
 * the Host callbacks. A panel load moves its entry from UnInit to Loading and then Ready, and
 * leaves the copy inactive for the manager's sort pass. A failure inside the starting call is only
 * noted, and FinishLoadCall reports it once that call is over. Pages load synchronously into an
 * already open panel and are activated and opened at once.
 */
#include "LumoFramework/Scripts/Framework/UIModule/PanelLoader.h"

#include "Engine/Core/Debug.h"
#include "Engine/Reflection/GameObjectTemplate.h"
#include "LumoFramework/Scripts/Framework/DebugModule/Log.h"
#include "LumoFramework/Scripts/Framework/ResModule/ResLoader.h"
#include "LumoFramework/Scripts/Framework/UIModule/AbstractPanel.h"
#include "LumoFramework/Scripts/Framework/UIModule/UIDataTable.h"
#include "LumoFramework/Scripts/Framework/UIModule/UIRoot.h"

#include <fmt/format.h>

namespace Lumo
{

namespace
{

// A null asset fails both casts, so this also covers a load that delivered nothing.
bool IsTemplate(Engine::Object* asset)
{
    return dynamic_cast<Engine::GameObjectTemplate*>(asset) || dynamic_cast<Engine::GameObject*>(asset);
}

} // namespace

PanelLoader::PanelLoader(const PanelEntries& entries, Host host) : m_Entries(entries), m_Host(std::move(host)) {}

Engine::GameObject* PanelLoader::MakeCopy(Engine::Object* original, Engine::Transform* parent)
{
    if (!IsTemplate(original))
        return nullptr;
    return dynamic_cast<Engine::GameObject*>(Engine::Object::Instantiate(original, parent, false));
}

Engine::GameObject* PanelLoader::MakeInactiveCopy(Engine::Object* asset, Engine::Transform* parent) const
{
    // Made under the inactive hidden root, so nothing in the copy wakes before it is bound; the move keeps the
    // local rectangle values.
    UIRoot* root = m_Host.uiRoot();
    // Without a UI root the copy is made with no parent.
    Engine::GameObject* copy = MakeCopy(asset, root ? root->hideRoot() : nullptr);
    if (!copy)
        return nullptr;
    // Switched off before the move, since the new parent may be active and would wake the copy.
    copy->SetActive(false);
    copy->transform()->SetParent(parent, false);
    return copy;
}

// ---- panel templates

void PanelLoader::LoadPanelResAsync(const PanelInfoPtr& entry)
{
    // Only the first request for an entry starts a load; later ones find another state and return.
    if (entry->m_PanelState != ePanelState::UnInit)
        return;
    entry->m_PanelState = ePanelState::Loading;
    UIData* data = UIDataTable::Get(entry->m_UIID);
    if (!data)
        return;
    // The listener can outlive both the loader and the entry, so it holds neither alive and does
    // nothing once either is gone. weak_from_this needs the loader itself to be owned by a
    // shared_ptr.
    std::weak_ptr<PanelLoader> weakLoader = weak_from_this();
    std::weak_ptr<PanelInfo> weakEntry = entry;
    ResListener listener = [weakLoader, weakEntry](bool result, IRes* res)
    {
        std::shared_ptr<PanelLoader> loader = weakLoader.lock();
        if (PanelInfoPtr target = weakEntry.lock(); loader && target)
            loader->OnPanelResLoaded(target, result, res ? res->asset() : nullptr);
    };
    // The flag brackets the whole start, because the listener may run inside LoadAsync, and a
    // refused Add2Load reports its failure here directly.
    entry->m_InLoadCall = true;
    if (entry->resLoader().Add2Load(data->name(), listener))
        entry->resLoader().LoadAsync();
    else
        OnPanelResLoaded(entry, false, nullptr);
    entry->m_InLoadCall = false;
}

void PanelLoader::OnPanelResLoaded(const PanelInfoPtr& entry, bool result, Engine::Object* asset)
{
    // The last request was dropped while the template loaded. Going back to UnInit lets a later
    // open of this entry start a load again.
    if (entry->m_NextMaster == -1)
    {
        Log::i("PanelInfo Already Close，But Still Call OnPanelResLoadSuccess");
        entry->m_PanelState = ePanelState::UnInit;
        return;
    }
    if (!result || !IsTemplate(asset))
    {
        const UIData* data = UIDataTable::Get(entry->m_UIID);
        Engine::Debug::LogError(
            fmt::format("Failed to Load UI Prefab:{0} Path:{1}", entry->m_UIID, data ? data->name() : ""));
        // Inside the starting call the failure is only recorded, so the host does not handle it
        // while the opening code is still at work on the entry. A failure that arrives later goes
        // to the host straight away.
        if (entry->m_InLoadCall)
            entry->m_LoadFailed = true;
        else
            m_Host.onLoadFailed(entry);
        return;
    }
    OnPanelResLoadSuccess(*entry, asset);
}

void PanelLoader::OnPanelResLoadSuccess(PanelInfo& entry, Engine::Object* asset)
{
    entry.m_PanelState = ePanelState::Ready;
    UIRoot* root = m_Host.uiRoot();
    Engine::GameObject* copy = MakeInactiveCopy(asset, root ? root->panelRoot() : nullptr);
    if (!copy)
        return;
    AbstractPanel* panel = copy->GetComponent<AbstractPanel>();
    if (!panel)
    {
        copy->SetActive(true);
        Engine::Debug::LogError("Not Find Panel Class In Prefab For Panel:" + std::to_string(entry.m_UIID));
        return;
    }
    // The flag may have changed while the template loaded, so the entry's current value is handed
    // over before the panel is published in m_Panel.
    panel->AssignCustomVisibleFlag(entry.m_CustomVisibleFlag);
    entry.m_Panel = panel;
    panel->SetPanelID(entry.m_PanelID);
    panel->SetUIID(entry.m_UIID);
    entry.m_DefaultPos = copy->transform()->localPosition();
    // The copy is still inactive here; marking the sort dirty asks the host for the pass that
    // takes the new panel in.
    m_Host.markSortDirty();
}

// Call this after LoadPanelResAsync has returned. The mark is cleared before the host is told, so
// one failure is reported once even if the host's handler comes back here.
void PanelLoader::FinishLoadCall(const PanelInfoPtr& entry)
{
    if (!entry->m_LoadFailed)
        return;
    entry->m_LoadFailed = false;
    m_Host.onLoadFailed(entry);
}

// ---- pages

void PanelLoader::LoadPageAsync(int panelID, int uiID, Engine::Transform* parent,
                                const PanelInfo::PageCallback& listener, bool singleton)
{
    if (!parent)
    {
        Engine::Debug::LogError("Failed to Open Page, parent is Null.");
        return;
    }
    PanelInfoPtr entry = m_Entries.Find(panelID);
    if (!entry)
    {
        Engine::Debug::LogError("Not Find Panel To Attach Page:" + std::to_string(panelID));
        return;
    }
    const UIData* data = UIDataTable::Get(uiID);
    if (!data)
    {
        Engine::Debug::LogError("Failed to load UI, Not Find UIData For:" + std::to_string(uiID));
        return;
    }
    // A single page is registered before its load begins, so a second request for the same id only
    // adds its listener to the wrap and makes no second copy.
    if (singleton)
    {
        for (auto& wrap : entry->m_PageWrapList)
            if (wrap.m_UIID == uiID)
            {
                wrap.AddListener(listener);
                return;
            }
        PanelInfo::PageWrap wrap;
        wrap.m_UIID = uiID;
        wrap.m_Listeners.push_back(listener);
        entry->m_PageWrapList.push_back(std::move(wrap));
    }
    // Despite the method's name the page's asset is loaded within this call, through the panel's
    // own loader, so it is released together with the panel's resources.
    Engine::Object* asset = entry->resLoader().LoadSync(data->name());
    // Checked again after the load, because the panel may have lost its last master by then.
    if (entry->m_NextMaster == -1)
    {
        Log::i("PanelInfo Already Close，But Still Call OnPageResLoadSuccess");
        return;
    }
    Engine::GameObject* copy = MakeInactiveCopy(asset, parent);
    if (!copy)
    {
        Engine::Debug::LogError("Failed to Attach Page!");
        return;
    }
    // A page needs a live parent panel; an entry whose own template is still loading has none yet.
    Engine::Ref<AbstractPanel> panel = entry->m_Panel;
    if (!panel)
    {
        Engine::Debug::LogError("AttachPage Failed To Find Panel:" + std::to_string(panelID));
        return;
    }
    panel->SetSortingOrderDirty();
    AbstractPage* page = copy->GetComponent<AbstractPage>();
    if (!page)
    {
        Engine::Debug::LogError("Failed To Find Page In UI:" + std::to_string(uiID));
        copy->SetActive(true);
        return;
    }
    // Parent and id are set while the copy is inactive, so code that wakes with SetActive already
    // finds them, and OpenPage runs on an active page.
    page->SetParentPage(panel.Get());
    page->SetUIID(uiID);
    copy->SetActive(true);
    page->OpenPage();
    m_Host.markSortDirty();
    if (!singleton)
    {
        if (listener)
            listener(page);
        return;
    }
    // The wrap is looked up afresh because opening the page can run code that attaches further
    // pages and moves the list's elements. SetPage then calls every queued listener, this
    // request's included, and the walk ends there since those listeners may change the list too.
    for (auto& wrap : entry->m_PageWrapList)
        if (wrap.m_UIID == uiID)
        {
            wrap.SetPage(page);
            return;
        }
}

} // namespace Lumo
