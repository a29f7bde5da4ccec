#pragma once
// The application-wide screen manager, a component singleton on "[Tools]/UIMgr". It opens panels by class or UI
// id, loads their templates asynchronously by registry name through a resource loader, keeps one entry
// (PanelInfo) per panel instance, orders the entries by sort key, hands out canvas orders and sibling positions,
// applies hide masks from the front-most panel backwards, delivers the open hook with the opening request's
// arguments, and closes, caches or destroys panels, closing with them the panels open only on their behalf. Dialogs
// are queued and shown one at a time on the Top layer; dependants sit at their master's key plus an offset.
//
// Decisions:
// - A template that fails to load (no such resource, a failed load, or an asset that is no template) is logged and
//   its entry is cleared: the queued open callbacks are dropped uncalled, the key is handed back, and a later open
//   of the same panel loads it again. A load that fails inside the call that started it is cleared once that call
//   has finished its own steps.
// - A dialog whose template fails to load, or whose panel is destroyed from outside, releases the dialog queue, so
//   later dialogs still show. The close action of a dialog ends only its own request: after ClearAllDialogPanel its
//   close starts nothing.
// - A class names its declaration with LUMO_UI_INFO_CONFIG; the class forms read it (which registers the class)
//   and work on its id. The " Is Opened" line names the class with its namespace, "." separated.
// - Dynamic resources of a registry class type are not collected: C++ has no static method lookup by name, and no
//   registration of the game names a class.
// - Entries and requests are pooled (10 and 20 idle); run-time panel ids are never reused.
// Main thread only. Re-entrancy is expected: callbacks and hooks run during a sort pass may open and close panels;
// the pass restarts when the list changed or the sort became dirty.
#include "Engine/Core/Ref.h"
#include "Engine/Events/Args.h"
#include "Engine/Math/Vector3.h"
#include "LumoFramework/Scripts/Framework/DebugModule/Log.h"
#include "LumoFramework/Scripts/Framework/EventModule/EnumEventSystem.h"
#include "LumoFramework/Scripts/Framework/ObjectPoolModule/ICacheAble.h"
#include "LumoFramework/Scripts/Framework/SingletonModule/TMonoSingleton.h"
#include "LumoFramework/Scripts/Framework/SingletonModule/TMonoSingletonName.h"
#include "LumoFramework/Scripts/Framework/UIModule/AbstractPanel.h"
#include "LumoFramework/Scripts/Framework/UIModule/PanelDefine.h"
#include "LumoFramework/Scripts/Framework/UIModule/UIDataTable.h"
#include "LumoFramework/Scripts/Framework/UIModule/UIInfoConfigAttribute.h"
#include "LumoFramework/Scripts/Framework/UIModule/UIRoot.h"

#include <algorithm>
#include <concepts>
#include <deque>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Lumo
{

class ResLoader;

template <typename T>
concept PanelClass = std::derived_from<T, AbstractPanel>;

class UIMgr : public TMonoSingleton<UIMgr>
{
public:
    static constexpr TMonoSingletonName singletonName{"[Tools]/UIMgr"};
    static constexpr int CANVAS_OFFSET = AbstractPanel::CANVAS_OFFSET;

    using OpenCallback = std::function<void(AbstractPanel*)>;
    using PageCallback = std::function<void(AbstractPage*)>;
    // True: the entry may be destroyed.
    using PanelCloseFilter = std::function<bool(int panelID, int uiID)>;

    enum class DialogShowType : int
    {
        Normal = 0,  // queue the dialog
        ShowNew = 1, // open at once, outside the queue
    };

    struct OpenDialogCommand
    {
        int uiId = 0;
        bool showAnim = false;
        OpenCallback openAction;
        Engine::Args args;
        int shownPanelID = -1; // the entry that shows this request, once started
    };

    class PanelInfo : public ICacheAble
    {
    public:
        struct OpenParam : public ICacheAble
        {
            int MasterID = -1;
            Engine::Args Args;
            int SortIndexOffset = 0;
            bool m_CacheFlag = false;

            OpenParam& Set(int masterID, int sortIndexOffset, const Engine::Args& args);
            void OnCacheReset() override;
            bool cacheFlag() const override { return m_CacheFlag; }
            void SetCacheFlag(bool value) override { m_CacheFlag = value; }
        };

        struct PageWrap
        {
            int m_UIID = 0;
            Engine::Ref<AbstractPage> m_Page;
            std::vector<PageCallback> m_Listeners;

            void SetPage(AbstractPage* page);
            void AddListener(const PageCallback& listener);
        };

        Engine::Ref<AbstractPanel> m_Panel;
        int m_PanelID = 0;
        int m_UIID = 0;
        int m_NextMaster = -1;
        int m_CurrentMaster = -1;
        std::vector<std::shared_ptr<OpenParam>> m_OpenInfoList;
        int m_SortIndex = 0;
        Engine::Vector3 m_DefaultPos;
        ePanelState m_PanelState = ePanelState::UnInit;
        bool m_CacheFlag = false;
        bool m_CustomVisibleFlag = true;
        bool m_IsStateDirty = false;
        std::shared_ptr<ResLoader> m_ResLoader;
        std::vector<OpenCallback> m_OpenListeners;
        std::vector<PageWrap> m_PageWrapList;
        // Set while the call that starts the template load runs, and when the load failed inside it.
        bool m_InLoadCall = false;
        bool m_LoadFailed = false;

        // The panel's own sortIndex when it exists and is above 0, else the stored key.
        int sortIndex() const;
        AbstractPanel* panel() const { return m_Panel.Get(); }
        OpenParam* FindRequest(int masterID) const;
        // Drops the request of `masterID` nearest the end; false when there is none.
        bool DropRequest(int masterID);

        void OnCacheReset() override;
        bool cacheFlag() const override { return m_CacheFlag; }
        void SetCacheFlag(bool value) override { m_CacheFlag = value; }
    };

    using PanelInfoPtr = std::shared_ptr<PanelInfo>;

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
            PanelInfoPtr entry = OpenPanelById(id, panelType, std::move(listener), args);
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
        PanelInfoPtr entry = OpenPanelById(static_cast<int>(uiID), panelType, std::move(listener), args);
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
        for (auto it = m_ActivePanelInfoList.rbegin(); it != m_ActivePanelInfoList.rend(); ++it)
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

    const std::vector<PanelInfoPtr>& activePanelInfoList() const { return m_ActivePanelInfoList; }
    UIRoot* uiRoot() const { return m_UIRoot.Get(); }
    EnumEventSystem* uiEventSystem() const { return m_UIEventSystem.get(); }
    PanelHideMask topPanelHideMask() const { return m_TopPanelHideMask; }
    void SetTopPanelHideMask(PanelHideMask value);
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
    void SetPanelSortingOrderDirty() { m_PanelSortingOrderDirty = true; }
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
        LoadPageAsync(panelID, static_cast<int>(uiID), parent, std::move(listener), singleton);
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
                OpenDialogById(T::UIInfoConfig().hashID(), showType, showAnim, std::move(openAction), args));
    }
    template <UIIdType T>
    AbstractPanel* OpenDialogPanel(T uiID, DialogShowType showType, bool showAnim, OpenCallback openAction,
                                   const Engine::Args& args = {})
    {
        return OpenDialogById(static_cast<int>(uiID), showType, showAnim, std::move(openAction), args);
    }
    void ClearAllDialogPanel();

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
        else if (PanelInfoPtr master = FindEntry(panelID))
            OpenDependPanelCore(T::UIInfoConfig().hashID(), master.get(), std::move(callBack), sortIndexOffset, args);
    }
    template <UIIdType T>
    void OpenDependPanel(int panelID, T uiID, OpenCallback callBack, const Engine::Args& args = {})
    {
        OpenDependPanel(panelID, uiID, std::move(callBack), 1, args);
    }
    template <UIIdType T>
    void OpenDependPanel(int panelID, T uiID, OpenCallback callBack, int sortIndexOffset, const Engine::Args& args = {})
    {
        PanelInfoPtr master = FindEntry(panelID);
        if (!master)
        {
            Engine::Debug::LogError("OpenDependPanel Not Find PanelID:" + std::to_string(panelID));
            return;
        }
        OpenDependPanelCore(static_cast<int>(uiID), master.get(), std::move(callBack), sortIndexOffset, args);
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
    static int PanelCompare(const PanelInfo& a, const PanelInfo& b) { return a.sortIndex() - b.sortIndex(); }
    // Entries of the cache list, oldest first, and the dialog queue, for tests and debugging.
    const std::vector<PanelInfoPtr>& cachedPanelList() const { return m_CachedPanelList; }
    int waitingDialogCount() const { return static_cast<int>(m_OpenDialogCommands.size()); }
    bool isShowingDialog() const { return m_DoingCommand != nullptr; }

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

    void LoadUIRoot();
    PanelInfoPtr OpenPanelById(int uiID, PanelType panelType, OpenCallback listener, const Engine::Args& args);
    // Steps of an open after the entry is found: key, own request, template load, callback.
    void OpenEntry(const PanelInfoPtr& entry, PanelType panelType, OpenCallback listener, const Engine::Args& args);
    PanelInfoPtr LoadPanelInfo(int uiID);
    PanelInfoPtr FindEntry(int panelID) const;
    // The open entry of the id nearest the end of the active list.
    PanelInfoPtr FindOpenEntry(int uiID) const;
    AbstractPage* FindPage(int panelID, int uiID) const;

    void AddMaster(PanelInfo& entry, int master, int sortIndexOffset, const Engine::Args& args);
    void RemoveMaster(PanelInfo& entry, int panelID);
    void SelectNextMaster(PanelInfo& entry);
    void AddOpenCallback(PanelInfo& entry, OpenCallback listener);

    void LoadPanelResAsync(const PanelInfoPtr& entry);
    void OnPanelResLoaded(const PanelInfoPtr& entry, bool result, Engine::Object* asset);
    void OnPanelResLoadSuccess(PanelInfo& entry, Engine::Object* asset);
    void OnPanelResLoadFailed(const PanelInfoPtr& entry);
    // Runs a failure that happened inside the call that started the load.
    void FinishLoadCall(const PanelInfoPtr& entry);

    void ReSortPanel();
    void UpdatePanelVisible();
    void SetEntryActive(PanelInfo& entry, bool visible, bool interactive);
    void DeliverOpen(const PanelInfoPtr& entry);

    void ClosePanelById(int uiID);
    void ClosePanelInfo(const PanelInfoPtr& entry);
    void CheckNeedClosePanel(int panelID);
    bool RemoveFromActive(const PanelInfo& entry);
    void Recycle(const PanelInfoPtr& entry);
    void CleanUncachedPanels();
    void SetPanelVisibleById(int uiID, bool visible);

    void LoadPageAsync(int panelID, int uiID, Engine::Transform* parent, PageCallback listener, bool singleton);

    AbstractPanel* OpenDialogById(int uiID, DialogShowType showType, bool showAnim, OpenCallback openAction,
                                  const Engine::Args& args);
    void TryDoCommand();
    void OnDialogPanelClose(const std::shared_ptr<OpenDialogCommand>& command);
    void ReleaseDialogOf(const PanelInfo& entry);

    void OpenDependPanelCore(int uiID, PanelInfo* masterInfo, OpenCallback listener, int sortIndexOffset,
                             const Engine::Args& args);
    void CloseDependPanelById(int master, int uiID);

    void OnBackKeyDownEvent(int key, const Engine::Args& args);
    Engine::GameObject* MakeCopy(Engine::Object* original, Engine::Transform* parent) const;

    std::deque<std::shared_ptr<OpenDialogCommand>> m_OpenDialogCommands;
    std::shared_ptr<OpenDialogCommand> m_DoingCommand;
    std::shared_ptr<EnumEventSystem> m_UIEventSystem;
    Engine::Ref<UIRoot> m_UIRoot;
    int m_NextPanelID = 0;
    std::vector<PanelInfoPtr> m_ActivePanelInfoList;
    std::unordered_map<int, PanelInfoPtr> m_ActivePanelInfoMap;
    std::vector<PanelInfoPtr> m_CachedPanelList;
    bool m_PanelSortingOrderDirty = false;
    bool m_IsPanelInfoListChange = false;
    PanelHideMask m_TopPanelHideMask = PanelHideMask::None;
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
