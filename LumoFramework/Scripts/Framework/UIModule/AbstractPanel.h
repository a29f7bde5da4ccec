#pragma once
// A page the UI manager owns: a run-time panel id, a sort position with canvas orders, a visibility flag, a hide
// mask over the panels below it, an optional safe-area rectangle and one-shot open and close actions. Its root
// object carries its canvas; every canvas below it (inactive ones included, FixCanvas-skipped ones excepted) gets
// its own order, 10 apart, when the sort pass moves the panel.
//
// Decisions:
// - One-shot actions run once and are cleared after the run; an action added while they run is dropped.
// - The animated close plays the animator's clip (the engine's animator holds one clip, so the state name is not
//   needed) and closes after `delayTime` seconds of game time, or after the clip's length when it is 0 or less.
// - Set-up in OnUIInit looks up the panel's canvas and animator; with an animator and a canvas group the group
//   starts transparent, for the opening animation to show it.
#include "Engine/Animation/Animator.h"
#include "Engine/Core/RectTransform.h"
#include "Engine/Core/Ref.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/Canvas.h"
#include "LumoFramework/Scripts/Framework/UIModule/AbstractPage.h"
#include "LumoFramework/Scripts/Framework/UIModule/PanelDefine.h"

#include <functional>
#include <string>
#include <vector>

namespace Lumo
{

class AbstractPanel : public AbstractPage
{
    ENGINE_COMPONENT_DERIVED(AbstractPanel, AbstractPage, m_HideMask, m_SortingLayerName, m_SafeArea,
                             m_SafeAreaTopOffset, m_SafeAreaBottomOffset)

public:
    static constexpr int CANVAS_OFFSET = 10;

    AbstractPanel() = default;

    PanelHideMask hideMask() const { return m_HideMask; }
    void SetHideMask(PanelHideMask value);
    bool customVisibleFlag() const { return m_CustomVisibleFlag; }
    void SetCustomVisibleFlag(bool value);
    // The flag as the manager hands it over, without calling back.
    void AssignCustomVisibleFlag(bool value) { m_CustomVisibleFlag = value; }
    Engine::Canvas* canvas() const { return m_Canvas.Get(); }
    Engine::Animator* animator() const { return m_Animator.Get(); }
    Engine::RectTransform* safeArea() const { return m_SafeArea.Get(); }
    float safeAreaTopOffset() const { return m_SafeAreaTopOffset; }
    float safeAreaBottomOffset() const { return m_SafeAreaBottomOffset; }
    const std::string& sortingLayerName() const { return m_SortingLayerName; }
    int lastOpenFrame() const { return m_LastOpenFrame; }
    bool isOrderDirty() const { return m_IsOrderDirty; }
    bool hasStart() const { return m_HasStart; }
    int sortOrder() const { return m_SortingOrder; }
    int maxSortingOrder() const { return m_MaxSortingOrder; }

    void RegisterOpenAction(std::function<void()> action) { m_OnOpenAction.push_back(std::move(action)); }
    void RegisterCloseAction(std::function<void()> action) { m_OnCloseAction.push_back(std::move(action)); }
    void SetSortingOrderDirty() { m_IsOrderDirty = true; }
    void SetSiblingIndexAndSortingOrder(int siblingIndex, int sortingOrder);

    // The manager's open and close entries.
    void OnPanelOpen(bool firstOpen, const Engine::Args& args);
    void OnPanelClose(bool destroy);
    // The animated close; the game does not use it.
    void CloseSelfPanel(const std::string& animatorName, float delayTime);
    using AbstractPage::CloseSelfPanel;

    // A value above 0 replaces the sort key the manager gave.
    virtual int sortIndex() const { return -1; }
    virtual void OnBecomeHide() {}
    virtual void OnBecomeVisible() {}
    virtual BackKeyCodeResult OnBackKeyDown() { return BackKeyCodeResult::NONE; }
    virtual void OnTransitionFinish(bool mode) { (void)mode; }
    // The screen's open hook, with the arguments of the request that opened it.
    virtual void OnPanelOpen(const Engine::Args& args) { (void)args; }

    void OnUIInit() override;
    void OnViewEvent(ViewEvent e, const Engine::Args& args) override;
    void BeforeDestroy() override;
    void Start() override;

private:
    void FitSafeArea();
    int HighestOwnOrder();
    static void RunOnce(std::vector<std::function<void()>>& actions);

    PanelHideMask m_HideMask = PanelHideMask::None;
    bool m_CustomVisibleFlag = true;
    int m_SortingOrder = -1;
    std::string m_SortingLayerName;
    Engine::Ref<Engine::RectTransform> m_SafeArea;
    float m_SafeAreaTopOffset = 0.0f;
    float m_SafeAreaBottomOffset = 0.0f;
    bool m_HasStart = false;
    int m_MaxSortingOrder = -1;
    bool m_IsOrderDirty = false;
    int m_LastOpenFrame = -1;
    Engine::Ref<Engine::Canvas> m_Canvas;
    Engine::Ref<Engine::Animator> m_Animator;
    std::vector<std::function<void()>> m_OnOpenAction;
    std::vector<std::function<void()>> m_OnCloseAction;
};

// A panel whose behaviour would come from a script; its set-up does nothing (not even the canvas lookup).
class LuaPanel : public AbstractPanel
{
    ENGINE_COMPONENT_DERIVED(LuaPanel, AbstractPanel, m_LuaSciptName)

public:
    std::string m_LuaSciptName;

    void OnUIInit() override {}
    void InitLuaBind() {}
};

} // namespace Lumo
