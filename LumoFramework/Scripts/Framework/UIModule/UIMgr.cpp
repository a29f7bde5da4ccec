#include "LumoFramework/Scripts/Framework/UIModule/UIMgr.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/World.h"
#include "Engine/Reflection/GameObjectTemplate.h"
#include "LumoFramework/Scripts/Framework/App/KeyCodeTracker.h"
#include "LumoFramework/Scripts/Framework/App/LayerDefine.h"
#include "LumoFramework/Scripts/Framework/EventModule/EngineEventID.h"
#include "LumoFramework/Scripts/Framework/ObjectPoolModule/ObjectPool.h"
#include "LumoFramework/Scripts/Framework/ResModule/ResLoader.h"
#include "LumoFramework/Scripts/Framework/UIModule/UITools.h"
#include "LumoFramework/Scripts/Tools/SceneObjectExtensions.h"

#include <fmt/format.h>

namespace Lumo
{

namespace
{

using OpenParam = UIMgr::PanelInfo::OpenParam;

Engine::Ref<UIMgr>& LiveInstance()
{
    static Engine::Ref<UIMgr> live;
    return live;
}

} // namespace

// ---- PanelInfo

UIMgr::PanelInfo::OpenParam& UIMgr::PanelInfo::OpenParam::Set(int masterID, int sortIndexOffset,
                                                              const Engine::Args& args)
{
    MasterID = masterID;
    SortIndexOffset = sortIndexOffset;
    Args = args;
    return *this;
}

void UIMgr::PanelInfo::OpenParam::OnCacheReset()
{
    Args = Engine::Args();
    MasterID = -1;
}

void UIMgr::PanelInfo::PageWrap::SetPage(AbstractPage* page)
{
    m_Page = page;
    std::vector<PageCallback> listeners = std::move(m_Listeners);
    m_Listeners.clear();
    for (const PageCallback& listener : listeners)
        if (listener)
            listener(page);
}

void UIMgr::PanelInfo::PageWrap::AddListener(const PageCallback& listener)
{
    if (m_Page)
    {
        if (listener)
            listener(m_Page.Get());
    }
    else
        m_Listeners.push_back(listener);
}

int UIMgr::PanelInfo::sortIndex() const
{
    if (AbstractPanel* p = m_Panel.Get())
        if (p->sortIndex() > 0)
            return p->sortIndex();
    return m_SortIndex;
}

UIMgr::PanelInfo::OpenParam* UIMgr::PanelInfo::FindRequest(int masterID) const
{
    for (auto it = m_OpenInfoList.rbegin(); it != m_OpenInfoList.rend(); ++it)
        if ((*it)->MasterID == masterID)
            return it->get();
    return nullptr;
}

bool UIMgr::PanelInfo::DropRequest(int masterID)
{
    for (auto it = m_OpenInfoList.rbegin(); it != m_OpenInfoList.rend(); ++it)
        if ((*it)->MasterID == masterID)
        {
            std::shared_ptr<OpenParam> request = *it;
            m_OpenInfoList.erase(std::next(it).base());
            ObjectPool<OpenParam>::S()->Recycle(request);
            return true;
        }
    return false;
}

void UIMgr::PanelInfo::OnCacheReset()
{
    m_Panel = nullptr;
    m_PanelID = -1;
    m_UIID = -1;
    m_NextMaster = -1;
    m_CurrentMaster = -1;
    for (const auto& request : m_OpenInfoList)
        ObjectPool<OpenParam>::S()->Recycle(request);
    m_OpenInfoList.clear();
    m_SortIndex = -1;
    m_PanelState = ePanelState::UnInit;
    m_CustomVisibleFlag = true;
    m_IsStateDirty = false;
    if (m_ResLoader)
        m_ResLoader->Recycle2Cache();
    m_ResLoader.reset();
    m_OpenListeners.clear();
    m_PageWrapList.clear();
    m_InLoadCall = false;
    m_LoadFailed = false;
}

// ---- life cycle

UIMgr::UIMgr() : m_UIEventSystem(ObjectPool<EnumEventSystem>::S()->Allocate()) {}

UIMgr::~UIMgr() = default;

UIMgr* UIMgr::Instance()
{
    return LiveInstance().Get();
}

void UIMgr::Awake()
{
    LiveInstance() = this;
}

void UIMgr::OnSingletonInit()
{
    if (m_UIRoot)
        return;
    m_UIRoot = Engine::Object::FindObjectOfType<UIRoot>();
    if (!m_UIRoot)
        LoadUIRoot();
    if (!m_UIRoot)
        Engine::Debug::LogError("Error:UIRoot Is Null.");
    ObjectPool<PanelInfo>::S()->SetMaxCacheCount(10);
    ObjectPool<OpenParam>::S()->SetMaxCacheCount(20);
    EnumEventSystem::S()->Register(EngineEventID::BackKeyDown, OnEvent::Bind(this, &UIMgr::OnBackKeyDownEvent));
}

void UIMgr::LoadUIRoot()
{
    static constexpr const char* kRootName = "Resources/UI/UIRoot";
    std::shared_ptr<ResLoader> loader = ResLoader::Allocate("UIMgr");
    if (Engine::GameObject* copy = MakeCopy(loader->LoadSync(kRootName), nullptr))
        m_UIRoot = copy->GetComponent<UIRoot>();
    loader->Recycle2Cache();
}

Engine::GameObject* UIMgr::MakeCopy(Engine::Object* original, Engine::Transform* parent) const
{
    if (!dynamic_cast<Engine::GameObjectTemplate*>(original) && !dynamic_cast<Engine::GameObject*>(original))
        return nullptr;
    return dynamic_cast<Engine::GameObject*>(Engine::Object::Instantiate(original, parent, false));
}

void UIMgr::OnDestroy()
{
    // The loaders go back to their pool, so no load completes into a manager that is gone.
    for (const auto* list : {&m_ActivePanelInfoList, &m_CachedPanelList})
        for (const PanelInfoPtr& entry : *list)
            if (entry->m_ResLoader)
            {
                entry->m_ResLoader->Recycle2Cache();
                entry->m_ResLoader.reset();
            }
}

void UIMgr::Update()
{
    if (m_PanelSortingOrderDirty || m_IsPanelInfoListChange)
        ReSortPanel();
}

void UIMgr::LateUpdate()
{
    if (m_PanelSortingOrderDirty || m_IsPanelInfoListChange)
        ReSortPanel();
}

// ---- opening

UIMgr::PanelInfoPtr UIMgr::OpenPanelById(int uiID, PanelType panelType, OpenCallback listener, const Engine::Args& args)
{
    PanelInfoPtr entry = LoadPanelInfo(uiID);
    if (entry)
        OpenEntry(entry, panelType, std::move(listener), args);
    return entry;
}

void UIMgr::OpenEntry(const PanelInfoPtr& entry, PanelType panelType, OpenCallback listener, const Engine::Args& args)
{
    entry->m_SortIndex = m_UIRoot ? m_UIRoot->RequireNextPanelSortingOrder(panelType) : 0;
    AddMaster(*entry, entry->m_PanelID, 0, args);
    if (entry->panel())
        m_PanelSortingOrderDirty = true;
    else
        LoadPanelResAsync(entry);
    AddOpenCallback(*entry, std::move(listener));
    FinishLoadCall(entry);
}

UIMgr::PanelInfoPtr UIMgr::LoadPanelInfo(int uiID)
{
    UIData* data = UIDataTable::Get(uiID);
    if (!data)
    {
        Engine::Debug::LogError("Failed to OpenPanel, Not Find UIData for UIID:" + std::to_string(uiID) +
                                ", Please Register In UI DataTable!");
        return nullptr;
    }
    PanelInfoPtr entry;
    for (auto it = m_CachedPanelList.rbegin(); it != m_CachedPanelList.rend(); ++it)
        if ((*it)->m_UIID == uiID)
        {
            entry = *it;
            m_CachedPanelList.erase(std::next(it).base());
            break;
        }
    if (!entry)
    {
        if (data->isSingleton())
            if (PanelInfoPtr open = FindOpenEntry(uiID))
                return open;
        entry = ObjectPool<PanelInfo>::S()->Allocate();
        entry->m_PanelID = ++m_NextPanelID;
        entry->m_UIID = uiID;
    }
    if (m_ActivePanelInfoMap.contains(entry->m_PanelID))
    {
        Engine::Debug::LogError("Already Add Panel to Mgr.");
        return entry;
    }
    m_ActivePanelInfoList.push_back(entry);
    m_ActivePanelInfoMap[entry->m_PanelID] = entry;
    m_IsPanelInfoListChange = true;
    return entry;
}

UIMgr::PanelInfoPtr UIMgr::FindEntry(int panelID) const
{
    auto it = m_ActivePanelInfoMap.find(panelID);
    return it == m_ActivePanelInfoMap.end() ? nullptr : it->second;
}

UIMgr::PanelInfoPtr UIMgr::FindOpenEntry(int uiID) const
{
    for (auto it = m_ActivePanelInfoList.rbegin(); it != m_ActivePanelInfoList.rend(); ++it)
        if ((*it)->m_UIID == uiID)
            return *it;
    return nullptr;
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
    if (m_ActivePanelInfoList.empty())
        return 0;
    AbstractPanel* panel = m_ActivePanelInfoList.back()->panel();
    return panel ? panel->sortOrder() : 0;
}

void UIMgr::SetTopPanelHideMask(PanelHideMask value)
{
    if (value == m_TopPanelHideMask)
        return;
    m_TopPanelHideMask = value;
    m_PanelSortingOrderDirty = true;
}

// ---- requests and masters

void UIMgr::AddMaster(PanelInfo& entry, int master, int sortIndexOffset, const Engine::Args& args)
{
    if (master <= 0)
        return;
    entry.DropRequest(master);
    std::shared_ptr<OpenParam> request = ObjectPool<OpenParam>::S()->Allocate();
    request->Set(master, sortIndexOffset, args);
    entry.m_OpenInfoList.push_back(std::move(request));
    SelectNextMaster(entry);
}

void UIMgr::RemoveMaster(PanelInfo& entry, int panelID)
{
    if (panelID <= 0)
        return;
    const bool own = panelID == entry.m_PanelID;
    if (own && entry.m_NextMaster > 0 && entry.m_NextMaster != entry.m_PanelID)
        entry.DropRequest(entry.m_NextMaster);
    const bool wasChosen = panelID == entry.m_NextMaster;
    entry.DropRequest(panelID);
    if (wasChosen || own)
        SelectNextMaster(entry);
}

void UIMgr::SelectNextMaster(PanelInfo& entry)
{
    entry.m_NextMaster = -1;
    entry.m_CurrentMaster = -1;
    int best = -1;
    OpenParam* chosen = nullptr;
    for (size_t i = entry.m_OpenInfoList.size(); i-- > 0;)
    {
        OpenParam* request = entry.m_OpenInfoList[i].get();
        const bool self = request->MasterID == entry.m_PanelID;
        PanelInfoPtr master = self ? nullptr : FindEntry(request->MasterID);
        if (!self && !master)
        {
            ObjectPool<OpenParam>::S()->Recycle(entry.m_OpenInfoList[i]);
            entry.m_OpenInfoList.erase(entry.m_OpenInfoList.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        const int key = self ? entry.m_SortIndex : master->sortIndex();
        if (key > best)
        {
            best = key;
            entry.m_NextMaster = request->MasterID;
            chosen = request;
        }
    }
    if (!chosen)
        entry.m_SortIndex = -1;
    else if (entry.m_NextMaster != entry.m_PanelID)
        entry.m_SortIndex = best + chosen->SortIndexOffset;
}

void UIMgr::AddOpenCallback(PanelInfo& entry, OpenCallback listener)
{
    if (!listener)
        return;
    if (AbstractPanel* panel = entry.panel())
        listener(panel);
    else
        entry.m_OpenListeners.push_back(std::move(listener));
}

// ---- templates

void UIMgr::LoadPanelResAsync(const PanelInfoPtr& entry)
{
    if (entry->m_PanelState != ePanelState::UnInit)
        return;
    entry->m_PanelState = ePanelState::Loading;
    UIData* data = UIDataTable::Get(entry->m_UIID);
    if (!data)
        return;
    if (!entry->m_ResLoader)
        entry->m_ResLoader = ResLoader::Allocate("PanelInfo");
    std::weak_ptr<PanelInfo> weak = entry;
    const int panelID = entry->m_PanelID;
    Engine::Ref<UIMgr> self(this);
    ResListener listener = [self, weak, panelID](bool result, IRes* res)
    {
        PanelInfoPtr target = weak.lock();
        if (self && target && target->m_PanelID == panelID)
            self->OnPanelResLoaded(target, result, res ? res->asset() : nullptr);
    };
    entry->m_InLoadCall = true;
    if (entry->m_ResLoader->Add2Load(data->name(), listener))
        entry->m_ResLoader->LoadAsync();
    else
        OnPanelResLoaded(entry, false, nullptr);
    entry->m_InLoadCall = false;
}

void UIMgr::OnPanelResLoaded(const PanelInfoPtr& entry, bool result, Engine::Object* asset)
{
    if (entry->m_NextMaster == -1)
    {
        Log::i("PanelInfo Already Close，But Still Call OnPanelResLoadSuccess");
        entry->m_PanelState = ePanelState::UnInit;
        return;
    }
    const bool isTemplate =
        dynamic_cast<Engine::GameObjectTemplate*>(asset) || dynamic_cast<Engine::GameObject*>(asset);
    if (!result || !isTemplate)
    {
        const UIData* data = UIDataTable::Get(entry->m_UIID);
        Engine::Debug::LogError(
            fmt::format("Failed to Load UI Prefab:{0} Path:{1}", entry->m_UIID, data ? data->name() : ""));
        if (entry->m_InLoadCall)
            entry->m_LoadFailed = true;
        else
            OnPanelResLoadFailed(entry);
        return;
    }
    OnPanelResLoadSuccess(*entry, asset);
}

void UIMgr::OnPanelResLoadSuccess(PanelInfo& entry, Engine::Object* asset)
{
    entry.m_PanelState = ePanelState::Ready;
    // Made under the inactive hidden root, so nothing in the copy wakes before it has its ids; the move keeps the
    // local rectangle values.
    Engine::GameObject* copy = MakeCopy(asset, m_UIRoot ? m_UIRoot->hideRoot() : nullptr);
    if (!copy)
        return;
    copy->SetActive(false);
    copy->transform()->SetParent(m_UIRoot ? m_UIRoot->panelRoot() : nullptr, false);
    AbstractPanel* panel = copy->GetComponent<AbstractPanel>();
    if (!panel)
    {
        copy->SetActive(true);
        Engine::Debug::LogError("Not Find Panel Class In Prefab For Panel:" + std::to_string(entry.m_UIID));
        return;
    }
    panel->AssignCustomVisibleFlag(entry.m_CustomVisibleFlag);
    entry.m_Panel = panel;
    panel->SetPanelID(entry.m_PanelID);
    panel->SetUIID(entry.m_UIID);
    entry.m_DefaultPos = copy->transform()->localPosition();
    m_PanelSortingOrderDirty = true;
}

void UIMgr::FinishLoadCall(const PanelInfoPtr& entry)
{
    if (entry->m_LoadFailed)
        OnPanelResLoadFailed(entry);
}

void UIMgr::OnPanelResLoadFailed(const PanelInfoPtr& entry)
{
    entry->m_LoadFailed = false;
    entry->m_OpenListeners.clear();
    if (auto cached = std::find(m_CachedPanelList.begin(), m_CachedPanelList.end(), entry);
        cached != m_CachedPanelList.end())
    {
        m_CachedPanelList.erase(cached);
        Recycle(entry);
        return;
    }
    if (!RemoveFromActive(*entry))
        return;
    if (m_UIRoot)
        m_UIRoot->ReleasePanelSortingOrder(entry->sortIndex());
    const int panelID = entry->m_PanelID;
    ReleaseDialogOf(*entry);
    Recycle(entry);
    CheckNeedClosePanel(panelID);
    m_PanelSortingOrderDirty = true;
}

// ---- sorting and visibility

void UIMgr::ReSortPanel()
{
    bool again = true;
    while (again)
    {
        again = false;
        m_PanelSortingOrderDirty = false;
        m_IsPanelInfoListChange = false;
        std::stable_sort(m_ActivePanelInfoList.begin(), m_ActivePanelInfoList.end(),
                         [](const PanelInfoPtr& a, const PanelInfoPtr& b) { return PanelCompare(*a, *b) < 0; });
        const std::vector<PanelInfoPtr> sorted = m_ActivePanelInfoList;
        int position = 0;
        int order = 0;
        for (const PanelInfoPtr& entry : sorted)
            if (AbstractPanel* panel = entry->panel())
            {
                panel->SetSiblingIndexAndSortingOrder(position++, order);
                order = panel->maxSortingOrder();
            }
        UpdatePanelVisible();
        for (size_t i = 0; i < m_ActivePanelInfoList.size(); ++i)
        {
            PanelInfoPtr entry = m_ActivePanelInfoList[i];
            DeliverOpen(entry);
            if (m_IsPanelInfoListChange || m_PanelSortingOrderDirty)
            {
                again = true;
                break;
            }
        }
    }
    EnumEventSystem::S()->Send(EngineEventID::OnPanelUpdate);
}

void UIMgr::UpdatePanelVisible()
{
    PanelHideMask mask = m_TopPanelHideMask;
    const std::vector<PanelInfoPtr> entries = m_ActivePanelInfoList;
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
        if (AbstractPanel* panel = entry.panel())
            if (panel->customVisibleFlag())
                mask = mask | panel->hideMask();
    }
}

void UIMgr::SetEntryActive(PanelInfo& entry, bool visible, bool interactive)
{
    Engine::Ref<AbstractPanel> panel = entry.m_Panel;
    if (!panel)
        return;
    const bool shown = visible && panel->customVisibleFlag();
    const ePanelState state = !shown        ? ePanelState::UnVisible
                              : interactive ? ePanelState::Interactive
                                            : ePanelState::OnlyVisible;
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
        if (m_UIRoot)
            m_UIRoot->ReleaseFreePos(go->transform()->localPosition());
        go->transform()->SetLocalPosition(entry.m_DefaultPos);
        panel->OnBecomeVisible();
        return;
    }
    if (!go->activeSelf())
        return;
    UITools::SetGameObjectLayer(go, LayerDefine::LAYER_HIDE_UI);
    if (m_UIRoot)
        go->transform()->SetLocalPosition(m_UIRoot->RequireNextFreePos());
    panel->OnBecomeHide();
}

void UIMgr::DeliverOpen(const PanelInfoPtr& entry)
{
    if (entry->m_NextMaster == entry->m_CurrentMaster)
        return;
    if (entry->m_NextMaster == -1)
    {
        entry->m_CurrentMaster = -1;
        return;
    }
    Engine::Ref<AbstractPanel> panel = entry->m_Panel;
    if (!panel || !panel->gameObject()->activeSelf())
        return;
    entry->m_CurrentMaster = entry->m_NextMaster;
    OpenParam* request = entry->FindRequest(entry->m_CurrentMaster);
    if (!request)
    {
        entry->m_NextMaster = -1;
        entry->m_CurrentMaster = -1;
        return;
    }
    const Engine::Args args = request->Args;
    std::vector<OpenCallback> listeners = std::move(entry->m_OpenListeners);
    entry->m_OpenListeners.clear();
    for (const OpenCallback& listener : listeners)
        if (panel)
            listener(panel.Get());
    if (!panel || entry->m_Panel != panel)
        return;
    panel->OnPanelOpen(true, args);
    if (panel)
        Log::Log_FrameWork("打开界面: " + panel->gameObject()->name());
}

void UIMgr::SetPanelVisible(AbstractPanel* panel, bool visible)
{
    if (!panel)
        return;
    if (PanelInfoPtr entry = FindEntry(panel->panelID()))
    {
        entry->m_CustomVisibleFlag = visible;
        panel->AssignCustomVisibleFlag(visible);
        m_PanelSortingOrderDirty = true;
    }
}

void UIMgr::SetPanelVisibleById(int uiID, bool visible)
{
    for (const PanelInfoPtr& entry : std::vector<PanelInfoPtr>(m_ActivePanelInfoList))
        if (entry->m_UIID == uiID)
        {
            entry->m_CustomVisibleFlag = visible;
            if (AbstractPanel* panel = entry->panel())
                panel->AssignCustomVisibleFlag(visible);
            m_PanelSortingOrderDirty = true;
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
        m_PanelSortingOrderDirty = true;
        return;
    }
    for (const PanelInfoPtr& cached : m_CachedPanelList)
        if (cached->m_UIID == panel->uiID())
            return;
    Engine::Debug::LogError("Not Find PanelInfo For Panel:" + panel->gameObject()->name());
    panel->OnPanelClose(true);
    Engine::Object::Destroy(panel->gameObject());
}

void UIMgr::ClosePanelById(int uiID)
{
    for (const PanelInfoPtr& entry : std::vector<PanelInfoPtr>(m_ActivePanelInfoList))
        if (entry->m_UIID == uiID && FindEntry(entry->m_PanelID) == entry)
            ClosePanelInfo(entry);
    m_PanelSortingOrderDirty = true;
}

bool UIMgr::RemoveFromActive(const PanelInfo& entry)
{
    auto found = m_ActivePanelInfoMap.find(entry.m_PanelID);
    if (found == m_ActivePanelInfoMap.end() || found->second.get() != &entry)
        return false;
    m_ActivePanelInfoMap.erase(found);
    std::erase_if(m_ActivePanelInfoList, [&entry](const PanelInfoPtr& e) { return e.get() == &entry; });
    m_IsPanelInfoListChange = true;
    return true;
}

void UIMgr::Recycle(const PanelInfoPtr& entry)
{
    ObjectPool<PanelInfo>::S()->Recycle(entry);
}

void UIMgr::ClosePanelInfo(const PanelInfoPtr& entry)
{
    const int key = entry->sortIndex();
    RemoveMaster(*entry, entry->m_PanelID);
    Log::Log_FrameWork("关闭界面: " + std::to_string(entry->m_UIID));
    if (entry->m_NextMaster != -1)
        return;
    const UIData* data = UIDataTable::Get(entry->m_UIID);
    const int cacheCount = data ? data->cacheCount() : 0;
    const auto sameId = [&entry](const PanelInfoPtr& e) { return e->m_UIID == entry->m_UIID; };
    const auto instances = std::count_if(m_CachedPanelList.begin(), m_CachedPanelList.end(), sameId) +
                           std::count_if(m_ActivePanelInfoList.begin(), m_ActivePanelInfoList.end(), sameId);
    const bool destroy = !(cacheCount > 0 && cacheCount >= instances);
    if (RemoveFromActive(*entry))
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
        if (panel)
            Engine::Object::Destroy(panel->gameObject());
        entry->m_Panel = nullptr;
        CheckNeedClosePanel(panelID);
        Recycle(entry);
        return;
    }
    m_CachedPanelList.push_back(entry);
    if (AbstractPanel* panel = entry->panel())
        panel->OnPanelClose(false);
    SetEntryActive(*entry, false, false);
    CheckNeedClosePanel(panelID);
}

void UIMgr::CheckNeedClosePanel(int panelID)
{
    const std::vector<PanelInfoPtr> entries = m_ActivePanelInfoList;
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        RemoveMaster(**it, panelID);
    std::vector<PanelInfoPtr> orphans;
    for (const PanelInfoPtr& entry : m_ActivePanelInfoList)
        if (entry->m_NextMaster == -1)
            orphans.push_back(entry);
    for (const PanelInfoPtr& orphan : orphans)
        if (FindEntry(orphan->m_PanelID) == orphan)
            ClosePanelInfo(orphan);
}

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
        PanelInfoPtr master =
            target->m_CurrentMaster == target->m_PanelID ? nullptr : FindEntry(target->m_CurrentMaster);
        if (!master)
            break;
        target = master;
        if (!allParent)
            break;
    }
    ClosePanelInfo(target);
    m_PanelSortingOrderDirty = true;
}

void UIMgr::OnPanelForceDestroy(AbstractPanel* panel)
{
    if (!panel)
        return;
    PanelInfoPtr entry = FindEntry(panel->panelID());
    if (!entry || entry->m_Panel != panel)
        return;
    RemoveFromActive(*entry);
    const int panelID = entry->m_PanelID;
    ReleaseDialogOf(*entry);
    CheckNeedClosePanel(panelID);
    Recycle(entry);
    m_PanelSortingOrderDirty = true;
}

void UIMgr::DestroyAllPanel(const PanelCloseFilter& filter)
{
    for (size_t i = m_ActivePanelInfoList.size(); i-- > 0;)
    {
        if (i >= m_ActivePanelInfoList.size())
            continue;
        PanelInfoPtr entry = m_ActivePanelInfoList[i];
        if (filter && !filter(entry->m_PanelID, entry->m_UIID))
            continue;
        const int key = entry->sortIndex();
        RemoveFromActive(*entry);
        if (m_UIRoot)
            m_UIRoot->ReleasePanelSortingOrder(key);
        Engine::Ref<AbstractPanel> panel = entry->m_Panel;
        if (panel)
            panel->OnPanelClose(true);
        if (panel)
            Engine::Object::Destroy(panel->gameObject());
        Recycle(entry);
    }
    while (!m_CachedPanelList.empty())
    {
        PanelInfoPtr entry = m_CachedPanelList.back();
        m_CachedPanelList.pop_back();
        if (AbstractPanel* panel = entry->panel())
            Engine::Object::Destroy(panel->gameObject());
        Recycle(entry);
    }
}

void UIMgr::CleanUncachedPanels()
{
    for (size_t i = m_CachedPanelList.size(); i-- > 0;)
    {
        PanelInfoPtr entry = m_CachedPanelList[i];
        const UIData* data = UIDataTable::Get(entry->m_UIID);
        if (data && data->cacheCount() > 0)
            continue;
        m_CachedPanelList.erase(m_CachedPanelList.begin() + static_cast<std::ptrdiff_t>(i));
        if (AbstractPanel* panel = entry->panel())
        {
            panel->OnPanelClose(true);
            Engine::Object::Destroy(panel->gameObject());
        }
        Recycle(entry);
    }
}

// ---- pages

void UIMgr::LoadPageAsync(int panelID, int uiID, Engine::Transform* parent, PageCallback listener, bool singleton)
{
    if (!parent)
    {
        Engine::Debug::LogError("Failed to Open Page, parent is Null.");
        return;
    }
    PanelInfoPtr entry = FindEntry(panelID);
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
    if (!entry->m_ResLoader)
        entry->m_ResLoader = ResLoader::Allocate("PanelInfo");
    Engine::Object* asset = entry->m_ResLoader->LoadSync(data->name());
    if (entry->m_NextMaster == -1)
    {
        Log::i("PanelInfo Already Close，But Still Call OnPageResLoadSuccess");
        return;
    }
    Engine::GameObject* copy = MakeCopy(asset, m_UIRoot ? m_UIRoot->hideRoot() : nullptr);
    if (!copy)
    {
        Engine::Debug::LogError("Failed to Attach Page!");
        return;
    }
    copy->SetActive(false);
    copy->transform()->SetParent(parent, false);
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
    page->SetParentPage(panel.Get());
    page->SetUIID(uiID);
    copy->SetActive(true);
    page->OpenPage();
    m_PanelSortingOrderDirty = true;
    if (!singleton)
    {
        if (listener)
            listener(page);
        return;
    }
    for (auto& wrap : entry->m_PageWrapList)
        if (wrap.m_UIID == uiID)
        {
            wrap.SetPage(page);
            return;
        }
}

// ---- dialogs

AbstractPanel* UIMgr::OpenDialogById(int uiID, DialogShowType showType, bool showAnim, OpenCallback openAction,
                                     const Engine::Args& args)
{
    if (showType == DialogShowType::ShowNew)
        return OpenTopPanel(
            uiID,
            [openAction](AbstractPanel* panel)
            {
                if (openAction)
                    openAction(panel);
            },
            args);
    if (showType != DialogShowType::Normal)
        return nullptr;
    for (const auto& command : m_OpenDialogCommands)
        if (command->uiId == uiID)
            return nullptr;
    auto command = std::make_shared<OpenDialogCommand>();
    command->uiId = uiID;
    command->showAnim = showAnim;
    command->openAction = std::move(openAction);
    command->args = args;
    m_OpenDialogCommands.push_back(command);
    const std::shared_ptr<OpenDialogCommand> before = m_DoingCommand;
    TryDoCommand();
    if (!m_DoingCommand || m_DoingCommand == before)
        return nullptr;
    PanelInfoPtr shown = FindEntry(m_DoingCommand->shownPanelID);
    return shown ? shown->panel() : nullptr;
}

void UIMgr::TryDoCommand()
{
    if (m_OpenDialogCommands.empty() || m_DoingCommand)
        return;
    std::shared_ptr<OpenDialogCommand> command = m_OpenDialogCommands.front();
    m_OpenDialogCommands.pop_front();
    m_DoingCommand = command;
    std::weak_ptr<OpenDialogCommand> weak = command;
    Engine::Ref<UIMgr> self(this);
    OpenCallback onOpen = [self, weak](AbstractPanel* panel)
    {
        std::shared_ptr<OpenDialogCommand> shown = weak.lock();
        if (!shown)
            return;
        if (shown->openAction)
            shown->openAction(panel);
        if (panel)
            panel->RegisterCloseAction(
                [self, weak]
                {
                    if (self)
                        self->OnDialogPanelClose(weak.lock());
                });
    };
    PanelInfoPtr entry = LoadPanelInfo(command->uiId);
    if (!entry)
    {
        OnDialogPanelClose(command);
        return;
    }
    command->shownPanelID = entry->m_PanelID;
    OpenEntry(entry, PanelType::Top, std::move(onOpen), command->args);
}

void UIMgr::OnDialogPanelClose(const std::shared_ptr<OpenDialogCommand>& command)
{
    if (!command || command != m_DoingCommand)
        return;
    m_DoingCommand.reset();
    TryDoCommand();
}

void UIMgr::ReleaseDialogOf(const PanelInfo& entry)
{
    if (m_DoingCommand && m_DoingCommand->shownPanelID == entry.m_PanelID)
        OnDialogPanelClose(m_DoingCommand);
}

void UIMgr::ClearAllDialogPanel()
{
    m_OpenDialogCommands.clear();
    m_DoingCommand.reset();
}

// ---- dependants

void UIMgr::OpenDependPanelCore(int uiID, PanelInfo* masterInfo, OpenCallback listener, int sortIndexOffset,
                                const Engine::Args& args)
{
    if (!masterInfo)
    {
        Engine::Debug::LogError("DependPanel Can not open with null Parent.");
        return;
    }
    const int master = masterInfo->m_PanelID;
    PanelInfoPtr entry = LoadPanelInfo(uiID);
    if (!entry)
        return;
    AddMaster(*entry, master, sortIndexOffset, args);
    if (entry->panel())
    {
        m_PanelSortingOrderDirty = true;
        AddOpenCallback(*entry, std::move(listener));
        return;
    }
    if (listener)
        entry->m_OpenListeners.push_back(std::move(listener));
    LoadPanelResAsync(entry);
    FinishLoadCall(entry);
}

void UIMgr::CloseDependPanelById(int master, int uiID)
{
    std::vector<PanelInfoPtr> orphans;
    const std::vector<PanelInfoPtr> entries = m_ActivePanelInfoList;
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
    {
        PanelInfo& entry = **it;
        if (entry.m_UIID != uiID)
            continue;
        RemoveMaster(entry, master);
        if (entry.m_NextMaster == -1)
            orphans.push_back(*it);
    }
    for (const PanelInfoPtr& orphan : orphans)
        if (FindEntry(orphan->m_PanelID) == orphan)
            ClosePanelInfo(orphan);
    m_PanelSortingOrderDirty = true;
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
    if (!args.Is<KeyCodeEventInfo*>(0))
        return;
    KeyCodeEventInfo* info = args.Get<KeyCodeEventInfo*>(0);
    const std::vector<PanelInfoPtr> entries = m_ActivePanelInfoList;
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
    {
        AbstractPanel* panel = (*it)->panel();
        if (!panel)
            continue;
        const int result = static_cast<int>(panel->OnBackKeyDown());
        if (result & static_cast<int>(BackKeyCodeResult::PROCESS))
            info->Process();
        if (result & static_cast<int>(BackKeyCodeResult::BLOCK))
            break;
    }
}

} // namespace Lumo
