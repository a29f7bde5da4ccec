#pragma once
// The application-wide screen manager, a component singleton on "[Tools]/UIMgr". It opens panels by class or UI
// id, loads their templates asynchronously by registry name through a resource loader, keeps one entry
// (PanelInfo) per panel instance, orders the entries by sort key, hands out canvas orders and sibling positions,
// applies hide masks from the front-most panel backwards, delivers the open hook with the opening request's
// arguments, and closes, caches or destroys panels, closing with them the panels open only on their behalf. Dialogs
// are queued and shown one at a time on the Top layer; dependants sit at their master's key plus an offset.
//
// The manager is the front; its parts each keep one job: PanelEntries (the entries and their requests),
// PanelSorter (the sort pass: order, visibility, open delivery), PanelLoader (templates and pages), DialogQueue
// (dialogs). Every open form goes through one open request.
//
// Decisions:
// - A class names its declaration with LUMO_UI_INFO_CONFIG; the class forms read it (which registers the class)
//   and work on its id. The " Is Opened" line names the class with its namespace, "." separated.
// - A template that fails to load clears its entry: the queued open callbacks are dropped uncalled, the key is
//   handed back, and a later open of the same panel loads it again.
// - Entries are plain records, made when a run-time panel id is handed out and dropped when it is forgotten; run-time
//   panel ids are never reused. The lists are handed out as read-only copies.
// Main thread only. Re-entrancy is expected: callbacks and hooks run during a sort pass may open and close panels;
// the pass restarts when the list changed or the sort became dirty.
#include "Engine/Core/Ref.h"
#include "Engine/Events/Args.h"
#include "Engine/Math/Vector3.h"
#include "LumoFramework/Scripts/Framework/DebugModule/Log.h"
#include "LumoFramework/Scripts/Framework/EventModule/EnumEventSystem.h"
#include "LumoFramework/Scripts/Framework/SingletonModule/TMonoSingleton.h"
#include "LumoFramework/Scripts/Framework/SingletonModule/TMonoSingletonName.h"
#include "LumoFramework/Scripts/Framework/UIModule/AbstractPanel.h"
#include "LumoFramework/Scripts/Framework/UIModule/DialogQueue.h"
#include "LumoFramework/Scripts/Framework/UIModule/PanelDefine.h"
#include "LumoFramework/Scripts/Framework/UIModule/PanelEntries.h"
#include "LumoFramework/Scripts/Framework/UIModule/PanelLoader.h"
#include "LumoFramework/Scripts/Framework/UIModule/PanelSorter.h"
#include "LumoFramework/Scripts/Framework/UIModule/UIDataTable.h"
#include "LumoFramework/Scripts/Framework/UIModule/UIInfoConfigAttribute.h"
#include "LumoFramework/Scripts/Framework/UIModule/UIRoot.h"

#include <algorithm>
#include <concepts>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Lumo
{

class KeyCodeEventInfo;

template <typename T>
concept PanelClass = std::derived_from<T, AbstractPanel>;

class UIMgr : public TMonoSingleton<UIMgr>
{
public:
    static constexpr TMonoSingletonName singletonName{"[Tools]/UIMgr"};
    static constexpr int CANVAS_OFFSET = AbstractPanel::CANVAS_OFFSET;

    using PanelInfo = Lumo::PanelInfo;
    using PanelInfoPtr = Lumo::PanelInfoPtr;
    using OpenCallback = PanelInfo::OpenCallback;
    using PageCallback = PanelInfo::PageCallback;
    // True: the entry may be destroyed.
    using PanelCloseFilter = std::function<bool(int panelID, int uiID)>;
    using DialogShowType = Lumo::DialogShowType;
    using OpenDialogCommand = Lumo::OpenDialogCommand;
    using PanelInfoView = std::vector<std::shared_ptr<const PanelInfo>>;

    UIMgr();
    ~UIMgr() override;

    // The live manager, without creating one.
    static UIMgr* Instance();

    void OnSingletonInit() override;
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // ---- opening by class
    template <PanelClass T>
    T* OpenPanel(const Engine::Args& args = {})
    {
        return OpenPanel<T>(PanelType::Auto, nullptr, args);
    }
    template <PanelClass T>
    T* OpenPanel(OpenCallback callBack, const Engine::Args& args = {})
    {
        return OpenPanel<T>(PanelType::Auto, std::move(callBack), args);
    }
    template <PanelClass T>
    T* OpenPanel(PanelType panelType, OpenCallback listener, const Engine::Args& args = {})
    {
        if constexpr (!HasUIInfoConfig<T>)
            return nullptr;
        else
        {
            const int id = T::UIInfoConfig().hashID();
            if (PanelInfoPtr open = FindOpenEntry(id))
                if (T* panel = dynamic_cast<T*>(open->panel()))
                {
                    Log::logRed(QualifiedName<T>() + " Is Opened");
                    return panel;
                }
            PanelInfoPtr entry = Open(PanelOpenRequest::Own(id, panelType, std::move(listener), args));
            return entry ? dynamic_cast<T*>(entry->panel()) : nullptr;
        }
    }
    template <PanelClass T>
    T* OpenTopPanel(OpenCallback openAction, const Engine::Args& args = {})
    {
        return OpenPanel<T>(PanelType::Top, std::move(openAction), args);
    }
    template <PanelClass T>
    T* OpenBottomPanel(OpenCallback openAction, const Engine::Args& args = {})
    {
        return OpenPanel<T>(PanelType::Bottom, std::move(openAction), args);
    }

    // ---- opening by id (no already-open check)
    template <UIIdType T>
    AbstractPanel* OpenPanel(T uiID, PanelType panelType, OpenCallback listener, const Engine::Args& args = {})
    {
        PanelInfoPtr entry = Open(PanelOpenRequest::Own(static_cast<int>(uiID), panelType, std::move(listener), args));
        return entry ? entry->panel() : nullptr;
    }
    template <UIIdType T>
    AbstractPanel* OpenPanel(T uiID, OpenCallback callBack, const Engine::Args& args = {})
    {
        return OpenPanel(uiID, PanelType::Auto, std::move(callBack), args);
    }
    template <UIIdType T>
    void OpenPanel(T uiID, const Engine::Args& args = {})
    {
        OpenPanel(uiID, PanelType::Auto, nullptr, args);
    }
    template <UIIdType T>
    AbstractPanel* OpenTopPanel(T uiID, OpenCallback callBack, const Engine::Args& args = {})
    {
        return OpenPanel(uiID, PanelType::Top, std::move(callBack), args);
    }
    template <UIIdType T>
    AbstractPanel* OpenBottomPanel(T uiID, OpenCallback callBack, const Engine::Args& args = {})
    {
        return OpenPanel(uiID, PanelType::Bottom, std::move(callBack), args);
    }

    // ---- finding
    template <PanelClass T>
    T* FindPanel()
    {
        if constexpr (!HasUIInfoConfig<T>)
            return nullptr;
        else
        {
            PanelInfoPtr entry = FindOpenEntry(T::UIInfoConfig().hashID());
            return entry ? dynamic_cast<T*>(entry->panel()) : nullptr;
        }
    }
    template <UIIdType T>
    AbstractPanel* FindPanel(T uiID)
    {
        PanelInfoPtr entry = FindOpenEntry(static_cast<int>(uiID));
        return entry ? entry->panel() : nullptr;
    }
    template <UIIdType T>
    AbstractPanel* FindExistPanel(T uiID)
    {
        if (AbstractPanel* panel = FindPanel(uiID))
            return panel;
        PanelInfoPtr entry = LoadPanelInfo(static_cast<int>(uiID));
        return entry ? entry->panel() : nullptr;
    }
    // The UI id of the front-most entry (no filter), or of the front-most entry whose id is (white) or is not
    // (black) in `filter`; -1 when none.
    template <UIIdType T>
    int FindTopPanel(std::span<const T> filter, bool white)
    {
        const std::vector<PanelInfoPtr>& list = m_Entries.active();
        for (auto it = list.rbegin(); it != list.rend(); ++it)
            if (filter.empty() || IsValueInArray(filter, (*it)->m_UIID) == white)
                return (*it)->m_UIID;
        return -1;
    }
    int FindTopPanel() { return FindTopPanel(std::span<const int>(), true); }
    template <UIIdType T>
    static bool IsValueInArray(std::span<const T> array, int id)
    {
        return std::any_of(array.begin(), array.end(), [id](T value) { return static_cast<int>(value) == id; });
    }
    // The first canvas order of the front-most entry's panel; 0 when there is none.
    int GetCurSortOrder() const;
    template <UIIdType T>
    AbstractPage* FindPanelPage(int panelID, T uiID)
    {
        return FindPage(panelID, static_cast<int>(uiID));
    }

    // The open entries in sort order (front-most last), read only.
    PanelInfoView activePanelInfoList() const { return View(m_Entries.active()); }
    UIRoot* uiRoot() const { return m_UIRoot.Get(); }
    EnumEventSystem* uiEventSystem() const { return m_UIEventSystem.get(); }
    PanelHideMask topPanelHideMask() const { return m_Sorter.topPanelHideMask(); }
    void SetTopPanelHideMask(PanelHideMask value) { m_Sorter.SetTopPanelHideMask(value); }
    IPanelEventLogger* panelEventLogger() const { return m_PanelEventLogger; }
    void SetPanelEventLogger(IPanelEventLogger* logger) { m_PanelEventLogger = logger; }

    // ---- visibility
    void SetPanelVisible(AbstractPanel* panel, bool visible);
    template <UIIdType T>
    void SetPanelVisible(T uiID, bool visible)
    {
        SetPanelVisibleById(static_cast<int>(uiID), visible);
    }
    template <PanelClass T>
    void HidePanel()
    {
        if (T* panel = FindPanel<T>())
            panel->HideSelfPanel();
    }
    template <PanelClass T>
    T* ShowPanel()
    {
        T* panel = FindPanel<T>();
        if (panel)
            panel->ShowSelfPanel();
        return panel;
    }
    template <UIIdType T>
    void HidePanel(T uiID)
    {
        if (AbstractPanel* panel = FindPanel(uiID))
            panel->HideSelfPanel();
    }
    template <UIIdType T>
    AbstractPanel* ShowPanel(T uiID)
    {
        AbstractPanel* panel = FindPanel(uiID);
        if (panel)
            panel->ShowSelfPanel();
        return panel;
    }
    void SetPanelSortingOrderDirty() { m_Sorter.MarkDirty(); }
    void SetPanelStateDirtyByPanelId(int panelId);

    // ---- closing
    void ClosePanel(AbstractPanel* panel);
    template <PanelClass T>
    void ClosePanel()
    {
        if constexpr (!HasUIInfoConfig<T>)
            Log::e(std::string(TypeName<T>()) + " 没有设置特性");
        else
            ClosePanelById(T::UIInfoConfig().hashID());
    }
    template <UIIdType T>
    void ClosePanelAsUIID(T uiID)
    {
        ClosePanelById(static_cast<int>(uiID));
    }
    void CloseParentPanel(AbstractPanel* panel, bool allParent);
    void OnPanelForceDestroy(AbstractPanel* panel);
    void DestroyAllPanel(const PanelCloseFilter& filter = {});
    template <UIIdType T>
    void ShortCachePanel(T uiID)
    {
        if (UIData* data = UIDataTable::Get(uiID))
            data->SetShortCacheCount(data->shortCacheCount() + 1);
    }
    template <UIIdType T>
    void UnShortCachePanel(T uiID, bool clean)
    {
        if (UIData* data = UIDataTable::Get(uiID))
        {
            data->SetShortCacheCount(data->shortCacheCount() - 1);
            if (data->cacheCount() < 1 && clean)
                CleanUncachedPanels();
        }
    }

    // ---- pages
    template <UIIdType T>
    void AttachPage(int panelID, T uiID, Engine::Transform* parent, PageCallback listener, bool singleton)
    {
        m_Loader->LoadPageAsync(panelID, static_cast<int>(uiID), parent, listener, singleton);
    }

    // ---- dialogs
    template <PanelClass T>
    T* OpenDialogPanel(const Engine::Args& args = {})
    {
        return OpenDialogPanel<T>(DialogShowType::Normal, true, nullptr, args);
    }
    template <PanelClass T>
    T* OpenDialogPanel(DialogShowType showType, bool showAnim, OpenCallback openAction, const Engine::Args& args = {})
    {
        if constexpr (!HasUIInfoConfig<T>)
            return nullptr;
        else
            return dynamic_cast<T*>(
                m_Dialogs->Open(T::UIInfoConfig().hashID(), showType, showAnim, std::move(openAction), args));
    }
    template <UIIdType T>
    AbstractPanel* OpenDialogPanel(T uiID, DialogShowType showType, bool showAnim, OpenCallback openAction,
                                   const Engine::Args& args = {})
    {
        return m_Dialogs->Open(static_cast<int>(uiID), showType, showAnim, std::move(openAction), args);
    }
    void ClearAllDialogPanel() { m_Dialogs->Clear(); }

    // ---- dependants (the master is a run-time panel id)
    template <PanelClass T>
    void OpenDependPanel(int panelID, OpenCallback callBack, const Engine::Args& args = {})
    {
        if constexpr (!HasUIInfoConfig<T>)
            Log::e(std::string(TypeName<T>()) + " 没有定义特性找不到该界面");
        else
            OpenDependPanel(panelID, T::UIInfoConfig().hashID(), std::move(callBack), args);
    }
    template <PanelClass T>
    void OpenDependPanel(int panelID, OpenCallback callBack, int sortIndexOffset, const Engine::Args& args = {})
    {
        if constexpr (!HasUIInfoConfig<T>)
            Engine::Debug::LogError("OpenDependPanel Not Find PanelID: " + std::string(TypeName<T>()));
        else if (FindEntry(panelID))
            OpenDepend(panelID, T::UIInfoConfig().hashID(), std::move(callBack), sortIndexOffset, args);
    }
    template <UIIdType T>
    void OpenDependPanel(int panelID, T uiID, OpenCallback callBack, const Engine::Args& args = {})
    {
        OpenDependPanel(panelID, uiID, std::move(callBack), 1, args);
    }
    template <UIIdType T>
    void OpenDependPanel(int panelID, T uiID, OpenCallback callBack, int sortIndexOffset, const Engine::Args& args = {})
    {
        if (!FindEntry(panelID))
        {
            Engine::Debug::LogError("OpenDependPanel Not Find PanelID:" + std::to_string(panelID));
            return;
        }
        OpenDepend(panelID, static_cast<int>(uiID), std::move(callBack), sortIndexOffset, args);
    }
    template <PanelClass T>
    void CloseDependPanel(int master)
    {
        if constexpr (HasUIInfoConfig<T>)
            CloseDependPanelById(master, T::UIInfoConfig().hashID());
    }
    template <UIIdType T>
    void CloseDependPanel(int master, T uiID)
    {
        CloseDependPanelById(master, static_cast<int>(uiID));
    }

    // ---- other
    void LogPanelOpen(const std::string& panelName, PanelEventLogType eventType);
    void LogPanelClose(const std::string& panelName, PanelEventLogType eventType);
    AbstractPanel* homepanel() const { return m_Homepanel.Get(); }
    void SetHomepanel(AbstractPanel* panel) { m_Homepanel = panel; }
    void HiddleHomepanel();
    void ShowHomepanel();
    static int PanelCompare(const PanelInfo& a, const PanelInfo& b) { return PanelSorter::PanelCompare(a, b); }
    // Entries of the cache list, oldest first, and the dialog queue, for tests and debugging.
    PanelInfoView cachedPanelList() const { return View(m_Entries.cached()); }
    int waitingDialogCount() const { return m_Dialogs->waitingCount(); }
    bool isShowingDialog() const { return m_Dialogs->isShowing(); }

private:
    template <typename T>
    static std::string QualifiedName()
    {
        std::string_view signature = __PRETTY_FUNCTION__;
        constexpr std::string_view marker = "T = ";
        const size_t begin = signature.find(marker) + marker.size();
        const size_t end = signature.find_first_of(";]", begin);
        std::string name(signature.substr(begin, end - begin));
        for (size_t pos; (pos = name.find("::")) != std::string::npos;)
            name.replace(pos, 2, ".");
        return name;
    }

    static PanelInfoView View(const std::vector<PanelInfoPtr>& list) { return {list.begin(), list.end()}; }

    void LoadUIRoot();
    // The one open request behind every open form: the entry (or empty), with the request added, the template
    // requested when the panel is missing, and the callback called or queued.
    PanelInfoPtr Open(PanelOpenRequest request);
    void OpenDepend(int master, int uiID, OpenCallback listener, int sortIndexOffset, const Engine::Args& args);
    PanelInfoPtr LoadPanelInfo(int uiID);
    PanelInfoPtr FindEntry(int panelID) const { return m_Entries.Find(panelID); }
    PanelInfoPtr FindOpenEntry(int uiID) const { return m_Entries.FindOpen(uiID); }
    AbstractPage* FindPage(int panelID, int uiID) const;
    void AddOpenCallback(PanelInfo& entry, OpenCallback listener);
    void OnPanelResLoadFailed(const PanelInfoPtr& entry);

    void ClosePanelById(int uiID);
    void ClosePanelInfo(const PanelInfoPtr& entry);
    void CheckNeedClosePanel(int panelID);
    // Drops an entry that left both lists: its loader and panel are let go.
    static void Drop(const PanelInfoPtr& entry) { entry->Forget(); }
    void CleanUncachedPanels();
    void SetPanelVisibleById(int uiID, bool visible);
    void CloseDependPanelById(int master, int uiID);

    void OnBackKeyDownEvent(int key, const Engine::Args& args);
    void OnBackKeyDown(KeyCodeEventInfo& info);

    std::shared_ptr<EnumEventSystem> m_UIEventSystem;
    Engine::Ref<UIRoot> m_UIRoot;
    PanelEntries m_Entries;
    PanelSorter m_Sorter;
    std::shared_ptr<PanelLoader> m_Loader;
    std::shared_ptr<DialogQueue> m_Dialogs;
    IPanelEventLogger* m_PanelEventLogger = nullptr;
    Engine::Ref<AbstractPanel> m_Homepanel;
};

// ---- AbstractPage's forwards to the manager

template <std::derived_from<AbstractPanel> T>
void AbstractPage::OpenDependPanel(const Engine::Args& args)
{
    UIMgr::S()->OpenDependPanel<T>(panelID(), nullptr, args);
}

template <std::derived_from<AbstractPanel> T>
void AbstractPage::OpenDependPanel(int sortIndexOffset, std::function<void(AbstractPanel*)> callBack,
                                   const Engine::Args& args)
{
    UIMgr::S()->OpenDependPanel<T>(panelID(), std::move(callBack), sortIndexOffset, args);
}

template <UIIdType T>
void AbstractPage::OpenDependPanel(T uiID, std::function<void(AbstractPanel*)> callBack, const Engine::Args& args)
{
    UIMgr::S()->OpenDependPanel(panelID(), uiID, std::move(callBack), args);
}

template <UIIdType T>
void AbstractPage::OpenDependPanel(T uiID, int sortIndexOffset, const Engine::Args& args)
{
    UIMgr::S()->OpenDependPanel(panelID(), uiID, nullptr, sortIndexOffset, args);
}

template <std::derived_from<AbstractPanel> T>
void AbstractPage::CloseDependPanel()
{
    UIMgr::S()->CloseDependPanel<T>(panelID());
}

template <UIIdType T>
void AbstractPage::CloseDependPanel(T uiID)
{
    UIMgr::S()->CloseDependPanel(panelID(), uiID);
}

template <UIIdType T>
AbstractPage* AbstractPage::GetPage(T uiID)
{
    return UIMgr::S()->FindPanelPage(panelID(), uiID);
}

template <UIIdType T>
void AbstractPage::AttachPage(T uiID, Engine::Transform* parent, std::function<void(AbstractPage*)> listener,
                              bool singleton)
{
    UIMgr::S()->AttachPage(panelID(), uiID, parent, std::move(listener), singleton);
}

} // namespace Lumo
