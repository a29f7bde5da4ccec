/*
 * Runs a page's life from set-up to destruction and carries view events between the pages of one
 * panel. SendViewEvent puts a message on the manager's bus under the root page's id;
 * OnParentPanelEvent receives it, opens or closes the page or calls a hook, then hands it to
 * OnViewEvent. m_HasOpen keeps opens and closes paired. The event register and the resource loader
 * are created on first use; the register goes back to its pool on close, the loader on
 * destruction.
 */
#include "LumoFramework/Scripts/Framework/UIModule/AbstractPage.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/World.h"
#include "LumoFramework/Scripts/Framework/ObjectPoolModule/ObjectPool.h"
#include "LumoFramework/Scripts/Framework/ResModule/ResLoader.h"
#include "LumoFramework/Scripts/Framework/SingletonModule/MonoSingleton.h"
#include "LumoFramework/Scripts/Framework/UIModule/UIDataTable.h"
#include "LumoFramework/Scripts/Framework/UIModule/UIMgr.h"

#include <exception>
#include <optional>

namespace Lumo
{

// Climbs the parent chain and reads the id at its top, so a sub-page's own m_PanelID is ignored:
// under a panel with id 7, a nested page answers 7.
int AbstractPage::panelID() const
{
    const AbstractPage* page = this;
    while (const AbstractPage* parent = page->parentPage())
        page = parent;
    return page->m_PanelID;
}

std::string AbstractPage::uiName() const
{
    if (m_UIID < 0)
        return "";
    const UIData* data = UIDataTable::Get(m_UIID);
    return data ? data->name() : "";
}

void AbstractPage::SendViewEvent(ViewEvent key, const Engine::Args& args)
{
    if (UIMgr* mgr = UIMgr::Instance())
    {
        Engine::Args message;
        message.Add(key);
        message.Add(args);
        mgr->uiEventSystem()->Send(panelID(), message);
    }
}

void AbstractPage::CloseSelfPanel()
{
    SendViewEvent(ViewEvent::Action_ClosePanel);
}

void AbstractPage::HideSelfPanel()
{
    SendViewEvent(ViewEvent::Action_HidePanel);
}

void AbstractPage::ShowSelfPanel()
{
    SendViewEvent(ViewEvent::Action_ShowPanel);
}

EventRegister& AbstractPage::EventRegisterHelper()
{
    if (!m_EventRegisterHelper)
    {
        // After UnRegisterAllEvent has dropped the register, the next RegisterEvent takes another
        // from the pool and binds it to the event system again.
        m_EventRegisterHelper = ObjectPool<EventRegister>::S()->Allocate();
        m_EventRegisterHelper->SetEventSystem(EnumEventSystem::S());
    }
    return *m_EventRegisterHelper;
}

void AbstractPage::UnRegisterAllEvent()
{
    if (!m_EventRegisterHelper)
        return;
    ObjectPool<EventRegister>::S()->Recycle(m_EventRegisterHelper);
    m_EventRegisterHelper.reset();
}

Engine::Object* AbstractPage::LoadPageRes(const std::string& resName)
{
    if (!m_GlobalResLoader)
        m_GlobalResLoader = ResLoader::Allocate("AbstractPage");
    return m_GlobalResLoader->LoadSync(resName);
}

void AbstractPage::ReleasePageRes(const std::string& resName)
{
    if (m_GlobalResLoader)
        m_GlobalResLoader->ReleaseRes(resName);
}

void AbstractPage::ReleaseAllGlobalRes()
{
    if (!m_GlobalResLoader)
        return;
    m_GlobalResLoader->Recycle2Cache();
    m_GlobalResLoader.reset();
}

void AbstractPage::OpenPage()
{
    if (m_HasOpen)
        return;
    // Set before OnOpen, so an open request arriving from inside the hook returns at once.
    m_HasOpen = true;
    OnOpen();
    if (IsRootPanel())
        if (UIMgr* mgr = UIMgr::Instance())
            mgr->LogPanelOpen(uiName(), m_PanelEventLogType);
}

void AbstractPage::ClosePage()
{
    if (!m_HasOpen)
        return;
    m_HasOpen = false;
    // The register goes before OnClose runs. Set-up runs once, so events a page needs at each
    // opening belong in OnOpen rather than OnUIInit.
    UnRegisterAllEvent();
    OnClose();
    if (IsRootPanel())
        if (UIMgr* mgr = UIMgr::Instance())
            mgr->LogPanelClose(uiName(), m_PanelEventLogType);
}

void AbstractPage::Awake()
{
    if (m_HasInitUI)
        return;
    m_HasInitUI = true;
    // A std::exception from AutoUIInit is logged and set-up goes on, so OnUIInit may run after a
    // partial AutoUIInit.
    try
    {
        AutoUIInit();
    }
    catch (const std::exception&)
    {
        Engine::Debug::LogError(gameObject()->name() + "auto init UI failed");
    }
    RegisterOnParentPanel();
    OnUIInit();
}

void AbstractPage::RegisterOnParentPanel()
{
    const int id = panelID();
    // The parent page and the panel id must be in place before Awake: with an id of 0 or less the
    // page joins no bus, and Awake does not try again.
    if (id <= 0)
        return;
    if (UIMgr* mgr = UIMgr::Instance())
        mgr->uiEventSystem()->Register(id, OnEvent::Bind(this, &AbstractPage::OnParentPanelEvent));
}

void AbstractPage::OnDestroy()
{
    if (MonoSingleton::isApplicationQuit() || Engine::World::isResetting())
        return;
    ClosePage();
    const int id = panelID();
    if (id > 0)
        if (UIMgr* mgr = UIMgr::Instance())
            mgr->uiEventSystem()->UnRegister(id, OnEvent::Bind(this, &AbstractPage::OnParentPanelEvent));
    BeforeDestroy();
    ReleaseAllGlobalRes();
    // Cleared last, since panelID and IsRootPanel follow this reference in the steps above.
    m_ParentPage = nullptr;
}

void AbstractPage::OnParentPanelEvent(int, const Engine::Args& args)
{
    if (args.empty())
        return;
    // A first argument of another type is logged by TryGet and the event is dropped.
    const std::optional<ViewEvent> e = args.TryGet<ViewEvent>(0);
    if (!e)
        return;
    // Events handled here still reach OnViewEvent below, after the built-in step.
    switch (*e)
    {
    case ViewEvent::OnPanelOpen:
        OpenPage();
        break;
    case ViewEvent::OnPanelClose:
        ClosePage();
        break;
    case ViewEvent::OnParamUpdate:
        OnParamUpdate();
        break;
    case ViewEvent::OnSortingLayerUpdate:
        OnSortingLayerUpdate();
        break;
    default:
        break;
    }
    Engine::Args rest;
    for (size_t i = 1; i < args.Count(); ++i)
        rest.Add(args.Raw(i));
    OnViewEvent(*e, rest);
}

} // namespace Lumo
