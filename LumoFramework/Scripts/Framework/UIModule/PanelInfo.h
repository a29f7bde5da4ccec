#pragma once
// One panel instance known to the UI manager: its run-time and UI ids, the requests of the masters it is open for
// (its own id when it opened itself), its sort key, state, loader, waiting open callbacks and attached single pages.
// A plain owned record: made when a panel id is handed out and dropped when the manager forgets the id, never
// reused, so no field outlives the panel it described.
#include "Engine/Core/Ref.h"
#include "Engine/Events/Args.h"
#include "Engine/Math/Vector3.h"
#include "LumoFramework/Scripts/Framework/UIModule/PanelDefine.h"

#include <functional>
#include <memory>
#include <vector>

namespace Lumo
{

class AbstractPage;
class AbstractPanel;
class ResLoader;

class PanelInfo
{
public:
    using OpenCallback = std::function<void(AbstractPanel*)>;
    using PageCallback = std::function<void(AbstractPage*)>;

    struct OpenParam
    {
        int MasterID = -1;
        Engine::Args Args;
        int SortIndexOffset = 0;

        OpenParam& Set(int masterID, int sortIndexOffset, const Engine::Args& args);
    };

    struct PageWrap
    {
        int m_UIID = 0;
        Engine::Ref<AbstractPage> m_Page;
        std::vector<PageCallback> m_Listeners;

        void SetPage(AbstractPage* page);
        void AddListener(const PageCallback& listener);
    };

    PanelInfo(int panelID, int uiID);
    ~PanelInfo();
    PanelInfo(const PanelInfo&) = delete;
    PanelInfo& operator=(const PanelInfo&) = delete;

    Engine::Ref<AbstractPanel> m_Panel;
    int m_PanelID = 0;
    int m_UIID = 0;
    int m_NextMaster = -1;
    int m_CurrentMaster = -1;
    std::vector<OpenParam> m_OpenInfoList;
    int m_SortIndex = 0;
    Engine::Vector3 m_DefaultPos;
    ePanelState m_PanelState = ePanelState::UnInit;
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
    ResLoader& resLoader();
    // The manager no longer knows this entry: the loader goes back to its pool (releasing what it loaded and
    // dropping a load under way) and the panel is forgotten, so a walk over an older copy of the lists skips it.
    void Forget();
    const OpenParam* FindRequest(int masterID) const;
    // Drops the request of `masterID` nearest the end; false when there is none.
    bool DropRequest(int masterID);
};

using PanelInfoPtr = std::shared_ptr<PanelInfo>;

// One open of a panel, whatever form asked for it: on its own behalf (no master: it takes a key of its layer) or on
// behalf of a master panel, at the master's key plus the offset.
struct PanelOpenRequest
{
    static constexpr int kOwn = 0;

    static PanelOpenRequest Own(int uiID, PanelType panelType, PanelInfo::OpenCallback listener,
                                const Engine::Args& args)
    {
        return {uiID, panelType, kOwn, 0, std::move(listener), args};
    }
    static PanelOpenRequest Depend(int master, int uiID, int sortIndexOffset, PanelInfo::OpenCallback listener,
                                   const Engine::Args& args)
    {
        return {uiID, PanelType::Auto, master, sortIndexOffset, std::move(listener), args};
    }

    int uiID = 0;
    PanelType panelType = PanelType::Auto;
    int master = kOwn;
    int sortIndexOffset = 0;
    PanelInfo::OpenCallback listener;
    Engine::Args args;
};

} // namespace Lumo
