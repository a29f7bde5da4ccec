/*
 * Opens, shows and closes panels through entries in m_Entries, which the sorter, the loader and
 * the dialog queue share. An open request checks its master, takes an entry, records who it
 * depends on and then either calls back at once or loads the template. A close takes a master off
 * the entry; once none is left the panel is cached or destroyed, and the panels that depended on
 * it are closed in turn. The sorter is updated twice a frame, in Update and in LateUpdate.
 */
#include "LumoFramework/Scripts/Framework/UIModule/UIMgr.h"

#include "Engine/Core/Debug.h"
#include "LumoFramework/Scripts/Framework/App/KeyCodeTracker.h"
#include "LumoFramework/Scripts/Framework/EventModule/EngineEventID.h"
#include "LumoFramework/Scripts/Framework/ObjectPoolModule/ObjectPool.h"
#include "LumoFramework/Scripts/Framework/ResModule/ResLoader.h"
#include "LumoFramework/Scripts/Tools/SceneObjectExtensions.h"

#include <optional>

namespace Lumo
{

namespace
{

// Set in Awake, so Instance gives null before the manager wakes and again once it has been
// destroyed.
Engine::Ref<UIMgr>& LiveInstance()
{
    static Engine::Ref<UIMgr> live;
    return live;
}

} // namespace

// ---- life cycle

UIMgr::UIMgr()
    : m_UIEventSystem(ObjectPool<EnumEventSystem>::S()->Allocate()),
      m_Sorter(m_Entries, [this] { return m_UIRoot.Get(); }),
      m_Loader(std::make_shared<PanelLoader>(
          m_Entries,
          PanelLoader::Host{.uiRoot = [this] { return m_UIRoot.Get(); },
                            .markSortDirty = [this] { m_Sorter.MarkDirty(); },
                            .onLoadFailed = [this](const PanelInfoPtr& entry) { OnPanelResLoadFailed(entry); }})),
      m_Dialogs(std::make_shared<DialogQueue>(m_Entries,
                                              [this](PanelOpenRequest request) { return Open(std::move(request)); }))
{
}

UIMgr::~UIMgr() = default;

UIMgr* UIMgr::Instance()
{
    return LiveInstance().Get();
}

void UIMgr::Awake()
{
    LiveInstance() = this;
}

// A root already in the scene is preferred; one is loaded only when none is found. The early
// return also keeps a repeated call from registering the back key handler again once a root is
// set.
void UIMgr::OnSingletonInit()
{
    if (m_UIRoot)
        return;
    m_UIRoot = Engine::Object::FindObjectOfType<UIRoot>();
    if (!m_UIRoot)
        LoadUIRoot();
    if (!m_UIRoot)
        Engine::Debug::LogError("Error:UIRoot Is Null.");
    EnumEventSystem::S()->Register(EngineEventID::BackKeyDown, OnEvent::Bind(this, &UIMgr::OnBackKeyDownEvent));
}

void UIMgr::LoadUIRoot()
{
    static constexpr const char* kRootName = "Resources/UI/UIRoot";
    std::shared_ptr<ResLoader> loader = ResLoader::Allocate("UIMgr");
    // The copy is made before the loader goes back to its pool, so the template is still held
    // while it is being copied.
    if (Engine::GameObject* copy = PanelLoader::MakeCopy(loader->LoadSync(kRootName), nullptr))
        m_UIRoot = copy->GetComponent<UIRoot>();
    loader->Recycle2Cache();
}

void UIMgr::OnDestroy()
{
    // The loaders go back to their pool, so no load completes into a manager that is gone.
    for (const auto* list : {&m_Entries.active(), &m_Entries.cached()})
        for (const PanelInfoPtr& entry : *list)
            entry->Forget();
}

void UIMgr::Update()
{
    m_Sorter.Update();
}

// Picks up what other components marked dirty during their own Update, within the same frame.
void UIMgr::LateUpdate()
{
    m_Sorter.Update();
}

// ---- opening

PanelInfoPtr UIMgr::Open(PanelOpenRequest request)
{
    // A panel opened on its own is its own master: its panel id is added to its masters below, and
    // ClosePanelInfo later takes that same id off.
    const bool own = request.master == PanelOpenRequest::kOwn;
    // Checked before an entry is taken, so a refused request leaves nothing to undo.
    if (!own && !FindEntry(request.master))
    {
        Engine::Debug::LogError("DependPanel Can not open with null Parent.");
        return nullptr;
    }
    PanelInfoPtr entry = LoadPanelInfo(request.uiID);
    if (!entry)
        return nullptr;
    if (own)
    {
        // Only a panel opened on its own requests an order from the root; a dependant brings an
        // offset instead. Whatever is requested here has to be released when the entry goes.
        entry->m_SortIndex = m_UIRoot ? m_UIRoot->RequireNextPanelSortingOrder(request.panelType) : 0;
        m_Entries.AddMaster(*entry, entry->m_PanelID, 0, request.args);
    }
    else
        m_Entries.AddMaster(*entry, request.master, request.sortIndexOffset, request.args);
    if (entry->panel())
    {
        m_Sorter.MarkDirty();
        AddOpenCallback(*entry, std::move(request.listener));
    }
    else
    {
        // A dependant's callback waits for its open delivery, even when its template arrives inside the load call.
        if (!own)
            AddOpenCallback(*entry, std::exchange(request.listener, nullptr));
        m_Loader->LoadPanelResAsync(entry);
        // Added after the load call on purpose: if the template arrived inside it, the panel
        // exists and the listener runs here, otherwise it is queued. For a dependant the listener
        // was exchanged for null above, so this adds nothing.
        AddOpenCallback(*entry, std::move(request.listener));
    }
    m_Loader->FinishLoadCall(entry);
    return entry;
}

void UIMgr::OpenDepend(int master, int uiID, OpenCallback listener, int sortIndexOffset, const Engine::Args& args)
{
    Open(PanelOpenRequest::Depend(master, uiID, sortIndexOffset, std::move(listener), args));
}

PanelInfoPtr UIMgr::LoadPanelInfo(int uiID)
{
    UIData* data = UIDataTable::Get(uiID);
    if (!data)
    {
        Engine::Debug::LogError("Failed to OpenPanel, Not Find UIData for UIID:" + std::to_string(uiID) +
                                ", Please Register In UI DataTable!");
        return nullptr;
    }
    return m_Entries.Take(uiID, data->isSingleton());
}

AbstractPage* UIMgr::FindPage(int panelID, int uiID) const
{
    PanelInfoPtr entry = FindEntry(panelID);
    if (!entry)
        return nullptr;
    for (const auto& wrap : entry->m_PageWrapList)
        if (wrap.m_UIID == uiID)
            return wrap.m_Page.Get();
    return nullptr;
}

int UIMgr::GetCurSortOrder() const
{
    if (m_Entries.active().empty())
        return 0;
    // The last active entry counts as the current one; while its panel is still loading the result
    // is 0.
    AbstractPanel* panel = m_Entries.active().back()->panel();
    return panel ? panel->sortOrder() : 0;
}

// ---- requests and masters

void UIMgr::AddOpenCallback(PanelInfo& entry, OpenCallback listener)
{
    if (!listener)
        return;
    // Runs the listener at once when the panel exists; otherwise the entry keeps it until the
    // panel is opened.
    if (AbstractPanel* panel = entry.panel())
        listener(panel);
    else
        entry.m_OpenListeners.push_back(std::move(listener));
}

// ---- templates

void UIMgr::OnPanelResLoadFailed(const PanelInfoPtr& entry)
{
    // A failed load drops its waiting listeners without calling them.
    entry->m_OpenListeners.clear();
    // A cached entry gave back its order and closed its dependants when it was closed, so dropping
    // it is enough.
    if (m_Entries.Uncache(entry))
    {
        Drop(entry);
        return;
    }
    // When the entry is not active either, another path has already taken it out, and its order
    // must not be released a second time.
    if (!m_Entries.Remove(*entry))
        return;
    if (m_UIRoot)
        m_UIRoot->ReleasePanelSortingOrder(entry->sortIndex());
    const int panelID = entry->m_PanelID;
    m_Dialogs->ReleaseShownBy(panelID);
    Drop(entry);
    CheckNeedClosePanel(panelID);
    m_Sorter.MarkDirty();
}

// ---- visibility

void UIMgr::SetPanelVisible(AbstractPanel* panel, bool visible)
{
    if (!panel)
        return;
    if (PanelInfoPtr entry = FindEntry(panel->panelID()))
    {
        // The flag is kept on the entry as well as on the panel.
        entry->m_CustomVisibleFlag = visible;
        panel->AssignCustomVisibleFlag(visible);
        m_Sorter.MarkDirty();
    }
}

void UIMgr::SetPanelVisibleById(int uiID, bool visible)
{
    for (const PanelInfoPtr& entry : std::vector<PanelInfoPtr>(m_Entries.active()))
        if (entry->m_UIID == uiID)
        {
            // Stored even while the template is loading, when there is no panel to tell yet.
            entry->m_CustomVisibleFlag = visible;
            if (AbstractPanel* panel = entry->panel())
                panel->AssignCustomVisibleFlag(visible);
            m_Sorter.MarkDirty();
        }
}

void UIMgr::SetPanelStateDirtyByPanelId(int panelId)
{
    if (PanelInfoPtr entry = FindEntry(panelId))
        entry->m_IsStateDirty = true;
}

// ---- closing

void UIMgr::ClosePanel(AbstractPanel* panel)
{
    if (!panel)
        return;
    if (PanelInfoPtr entry = FindEntry(panel->panelID()))
    {
        ClosePanelInfo(entry);
        m_Sorter.MarkDirty();
        return;
    }
    // A panel that is not active but whose UI id is in the cache counts as closed already and is
    // left alone.
    for (const PanelInfoPtr& cached : m_Entries.cached())
        if (cached->m_UIID == panel->uiID())
            return;
    Engine::Debug::LogError("Not Find PanelInfo For Panel:" + panel->gameObject()->name());
    // No entry knows this panel, so there are no masters, order or dependants to settle; it is
    // closed and destroyed directly.
    panel->OnPanelClose(true);
    Engine::Object::Destroy(panel->gameObject());
}

void UIMgr::ClosePanelById(int uiID)
{
    // Closing one entry can close others that depend on it, so the loop walks a copy and asks
    // again whether each entry is still open.
    for (const PanelInfoPtr& entry : std::vector<PanelInfoPtr>(m_Entries.active()))
        if (entry->m_UIID == uiID && m_Entries.IsOpen(entry))
            ClosePanelInfo(entry);
    m_Sorter.MarkDirty();
}

// The common end of the closing paths. It does not mark the sorter dirty itself; callers do that
// once after their last close.
void UIMgr::ClosePanelInfo(const PanelInfoPtr& entry)
{
    // Read before the masters change, so the root gets back the order that was in use until now.
    const int key = entry->sortIndex();
    m_Entries.RemoveMaster(*entry, entry->m_PanelID);
    Log::Log_FrameWork("关闭界面: " + std::to_string(entry->m_UIID));
    // Another master still needs the panel, so it stays open and keeps its order.
    if (entry->m_NextMaster != -1)
        return;
    const UIData* data = UIDataTable::Get(entry->m_UIID);
    const int cacheCount = data ? data->cacheCount() : 0;
    // Counted while this entry is still listed. With a cache count of 2, a count of 2 keeps the
    // panel for reuse and a count of 3 destroys it; a cache count of 0 destroys it in any case.
    const bool destroy = !(cacheCount > 0 && cacheCount >= m_Entries.CountOf(entry->m_UIID));
    if (m_Entries.Remove(*entry))
    {
        if (m_UIRoot)
            m_UIRoot->ReleasePanelSortingOrder(key);
    }
    else
        Log::w("Already Remove Panel:" + std::to_string(entry->m_UIID));
    const int panelID = entry->m_PanelID;
    if (destroy)
    {
        Engine::Ref<AbstractPanel> panel = entry->m_Panel;
        if (panel)
            panel->OnPanelClose(true);
        // Tested again because OnPanelClose runs panel code, which may have destroyed the object
        // already.
        if (panel)
            Engine::Object::Destroy(panel->gameObject());
        entry->m_Panel = nullptr;
        CheckNeedClosePanel(panelID);
        Drop(entry);
        return;
    }
    // Cached before the panel is told, so a ClosePanel call made from inside OnPanelClose finds
    // the id in the cache and returns.
    m_Entries.Cache(entry);
    if (AbstractPanel* panel = entry->panel())
        panel->OnPanelClose(false);
    m_Sorter.SetEntryActive(*entry, false, false);
    CheckNeedClosePanel(panelID);
}

void UIMgr::CheckNeedClosePanel(int panelID)
{
    // Closing an orphan comes back here for its own dependants: if B depends on A and C on B,
    // closing A closes B and then C. An orphan may thus be closed before its turn, hence the
    // IsOpen test.
    for (const PanelInfoPtr& orphan : m_Entries.DropMaster(panelID))
        if (m_Entries.IsOpen(orphan))
            ClosePanelInfo(orphan);
}

// If A opened B and B opened C, a call for C closes B, or A with allParent; the panels below
// follow as dependants. A panel without an open master is closed itself.
void UIMgr::CloseParentPanel(AbstractPanel* panel, bool allParent)
{
    if (!panel)
        return;
    PanelInfoPtr entry = FindEntry(panel->panelID());
    if (!entry)
        return;
    PanelInfoPtr target = entry;
    while (true)
    {
        // An entry that is its own master is the top of the chain, which ends the climb.
        PanelInfoPtr master =
            target->m_CurrentMaster == target->m_PanelID ? nullptr : FindEntry(target->m_CurrentMaster);
        if (!master)
            break;
        target = master;
        if (!allParent)
            break;
    }
    ClosePanelInfo(target);
    m_Sorter.MarkDirty();
}

void UIMgr::OnPanelForceDestroy(AbstractPanel* panel)
{
    if (!panel)
        return;
    PanelInfoPtr entry = FindEntry(panel->panelID());
    // A destroying close has already taken its entry off the active list, so its later report
    // stops here. The pointer test keeps an entry that holds another panel from being removed.
    if (!entry || entry->m_Panel != panel)
        return;
    m_Entries.Remove(*entry);
    const int panelID = entry->m_PanelID;
    m_Dialogs->ReleaseShownBy(panelID);
    CheckNeedClosePanel(panelID);
    Drop(entry);
    m_Sorter.MarkDirty();
}

void UIMgr::DestroyAllPanel(const PanelCloseFilter& filter)
{
    // Goes from the newest entry to the oldest. OnPanelClose may shorten the list, so the index is
    // checked against the current size on each turn.
    for (size_t i = m_Entries.active().size(); i-- > 0;)
    {
        if (i >= m_Entries.active().size())
            continue;
        PanelInfoPtr entry = m_Entries.active()[i];
        // The filter returns true for the panels to destroy; an empty filter selects them all.
        if (filter && !filter(entry->m_PanelID, entry->m_UIID))
            continue;
        const int key = entry->sortIndex();
        m_Entries.Remove(*entry);
        if (m_UIRoot)
            m_UIRoot->ReleasePanelSortingOrder(key);
        Engine::Ref<AbstractPanel> panel = entry->m_Panel;
        if (panel)
            panel->OnPanelClose(true);
        if (panel)
            Engine::Object::Destroy(panel->gameObject());
        Drop(entry);
    }
    // The filter does not apply to the cache, which is emptied completely.
    while (!m_Entries.cached().empty())
    {
        PanelInfoPtr entry = m_Entries.cached().back();
        m_Entries.Uncache(entry);
        if (AbstractPanel* panel = entry->panel())
            Engine::Object::Destroy(panel->gameObject());
        Drop(entry);
    }
}

void UIMgr::CleanUncachedPanels()
{
    const std::vector<PanelInfoPtr> cached = m_Entries.cached();
    for (auto it = cached.rbegin(); it != cached.rend(); ++it)
    {
        const PanelInfoPtr& entry = *it;
        const UIData* data = UIDataTable::Get(entry->m_UIID);
        // cacheCount() includes the short cache count, so setting that back to 0 can turn panels
        // kept earlier into ones removed here. A panel whose id is no longer registered goes too.
        if (data && data->cacheCount() > 0)
            continue;
        m_Entries.Uncache(entry);
        if (AbstractPanel* panel = entry->panel())
        {
            panel->OnPanelClose(true);
            Engine::Object::Destroy(panel->gameObject());
        }
        Drop(entry);
    }
}

// ---- dependants

void UIMgr::CloseDependPanelById(int master, int uiID)
{
    // Only entries left without a master are closed; a dependant that another panel also opened
    // stays.
    for (const PanelInfoPtr& orphan : m_Entries.DropMaster(master, uiID))
        if (m_Entries.IsOpen(orphan))
            ClosePanelInfo(orphan);
    m_Sorter.MarkDirty();
}

// ---- other

void UIMgr::LogPanelOpen(const std::string& panelName, PanelEventLogType eventType)
{
    if (eventType != PanelEventLogType::None && m_PanelEventLogger)
        m_PanelEventLogger->LogPanelOpen(panelName, eventType);
}

void UIMgr::LogPanelClose(const std::string& panelName, PanelEventLogType eventType)
{
    if (eventType != PanelEventLogType::None && m_PanelEventLogger)
        m_PanelEventLogger->LogPanelClose(panelName, eventType);
}

void UIMgr::HiddleHomepanel()
{
    if (!m_Homepanel)
        return;
    // The panel may be destroyed during the 0.3 second wait, so the callback holds a Ref and
    // checks both panel and canvas again.
    Engine::Ref<AbstractPanel> panel = m_Homepanel;
    SceneObjectExtensions::CallWithDelay(this, 0.3f,
                                         [panel]
                                         {
                                             if (panel && panel->canvas())
                                                 panel->canvas()->gameObject()->SetActive(false);
                                         });
}

void UIMgr::ShowHomepanel()
{
    if (m_Homepanel && m_Homepanel->canvas())
        m_Homepanel->canvas()->gameObject()->SetActive(true);
}

void UIMgr::OnBackKeyDownEvent(int, const Engine::Args& args)
{
    // The bus carries the tracker's record untyped; a payload of another type is logged by TryGet.
    if (std::optional<KeyCodeEventInfo*> info = args.TryGet<KeyCodeEventInfo*>(0); info && *info)
        OnBackKeyDown(**info);
}

void UIMgr::OnBackKeyDown(KeyCodeEventInfo& info)
{
    // A copy, because a panel may close itself or others while handling the key. Entries emptied
    // that way are skipped by the null test.
    const std::vector<PanelInfoPtr> entries = m_Entries.active();
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
    {
        AbstractPanel* panel = (*it)->panel();
        if (!panel)
            continue;
        // The result is a set of bits: PROCESS marks the key as handled but still lets older
        // panels see it, while BLOCK stops the walk whether or not the key was handled.
        const int result = static_cast<int>(panel->OnBackKeyDown());
        if (result & static_cast<int>(BackKeyCodeResult::PROCESS))
            info.Process();
        if (result & static_cast<int>(BackKeyCodeResult::BLOCK))
            break;
    }
}

} // namespace Lumo
