#pragma once
// A piece of UI with its own life cycle: set up once, opened and closed any number of times by its root panel's
// view events, destroyed. A panel is a page the UI manager owns; a sub-page's parent chain ends at its panel.
// Every page listens on the manager's private bus under its root panel's run-time id; its requests (close, hide,
// show) travel the same way as [ViewEvent, argument array].
//
// Decisions:
// - The set-up (AutoUIInit, the bus listener, OnUIInit) runs in Awake, which the manager delays to the copy's first
//   activation, after it has given the panel its ids.
// - On destruction nothing is done while the application quits or the engine world is being reset (the manager
//   may already be gone); otherwise the page closes, leaves the bus, runs BeforeDestroy and returns its loader.
// - The manager's forwards (OpenDependPanel, CloseDependPanel, AttachPage, GetPage) are defined in UIMgr.h.
// - There is no FindSprite: engine textures loaded as assets cannot be shared into a new sprite.
#include "Engine/Core/Ref.h"
#include "Engine/Events/Args.h"
#include "Engine/Reflection/Reflect.h"
#include "LumoFramework/Scripts/Framework/EventModule/EnumEventSystem.h"
#include "LumoFramework/Scripts/Framework/EventModule/EventRegister.h"
#include "LumoFramework/Scripts/Framework/UIModule/AbstractUIElement.h"
#include "LumoFramework/Scripts/Framework/UIModule/PageDefine.h"
#include "LumoFramework/Scripts/Framework/UIModule/UIDataTable.h"

#include <concepts>
#include <functional>
#include <memory>
#include <string>

namespace Lumo
{

class AbstractPanel;
class ResLoader;

class AbstractPage : public AbstractUIElement
{
    ENGINE_COMPONENT(AbstractPage, m_PanelEventLogType)

public:
    AbstractPage() = default;

    // The run-time id of the root page (the panel); -1 until the manager gives one.
    int panelID() const;
    void SetPanelID(int value) { m_PanelID = value; }
    int GetParentPanelID() const { return panelID(); }
    int uiID() const { return m_UIID; }
    void SetUIID(int value) { m_UIID = value; }
    // The registry name of the UI id; "" when it is below 0 or not registered.
    std::string uiName() const;
    bool hasOpen() const { return m_HasOpen; }
    AbstractPage* parentPage() const { return m_ParentPage.Get(); }
    void SetParentPage(AbstractPage* page) { m_ParentPage = page; }
    PanelEventLogType panelEventLogType() const { return m_PanelEventLogType; }

    void SendViewEvent(ViewEvent key, const Engine::Args& args = {});
    virtual void CloseSelfPanel();
    void HideSelfPanel();
    void ShowSelfPanel();

    template <EventKey K>
    void SendEvent(K key, const Engine::Args& args = {})
    {
        EnumEventSystem::S()->Send(key, args);
    }
    template <EventKey K>
    void RegisterEvent(K key, const OnEvent& callback)
    {
        EventRegisterHelper().Register(key, callback);
    }
    void UnRegisterAllEvent();

    Engine::Object* LoadPageRes(const std::string& resName);
    void ReleasePageRes(const std::string& resName);
    void ReleaseAllGlobalRes();

    void OpenPage();
    void ClosePage();

    // Forwards to the UI manager with this page's root panel id (UIMgr.h).
    template <std::derived_from<AbstractPanel> T>
    void OpenDependPanel(const Engine::Args& args = {});
    template <std::derived_from<AbstractPanel> T>
    void OpenDependPanel(int sortIndexOffset, std::function<void(AbstractPanel*)> callBack,
                         const Engine::Args& args = {});
    template <UIIdType T>
    void OpenDependPanel(T uiID, std::function<void(AbstractPanel*)> callBack, const Engine::Args& args = {});
    template <UIIdType T>
    void OpenDependPanel(T uiID, int sortIndexOffset, const Engine::Args& args = {});
    template <std::derived_from<AbstractPanel> T>
    void CloseDependPanel();
    template <UIIdType T>
    void CloseDependPanel(T uiID);
    template <UIIdType T>
    AbstractPage* GetPage(T uiID);
    template <UIIdType T>
    void AttachPage(T uiID, Engine::Transform* parent, std::function<void(AbstractPage*)> listener, bool singleton);

    // The manager's hooks; screens override the set-up and open/close ones.
    virtual void BeforeDestroy() {}
    virtual void AutoUIInit() {}
    virtual void OnUIInit() {}
    virtual void OnOpen() {}
    virtual void OnClose() {}
    virtual void OnSortingLayerUpdate() {}
    virtual void OnParamUpdate() {}
    virtual void OnViewEvent(ViewEvent e, const Engine::Args& args)
    {
        (void)e;
        (void)args;
    }

    void Awake() override;
    void OnDestroy() override;

protected:
    // Registers the page on the manager's bus under its root panel id (only above 0).
    void RegisterOnParentPanel();
    bool IsRootPanel() const { return !m_ParentPage; }

private:
    void OnParentPanelEvent(int key, const Engine::Args& args);
    EventRegister& EventRegisterHelper();

    Engine::Ref<AbstractPage> m_ParentPage;
    PanelEventLogType m_PanelEventLogType = PanelEventLogType::None;
    int m_PanelID = -1;
    std::shared_ptr<EventRegister> m_EventRegisterHelper;
    bool m_HasInitUI = false;
    bool m_HasOpen = false;
    std::shared_ptr<ResLoader> m_GlobalResLoader;
    int m_UIID = -1;
};

} // namespace Lumo
