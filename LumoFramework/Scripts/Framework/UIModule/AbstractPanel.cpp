/*
 * Places a panel in the sort order, runs its open and close sequence and answers the view requests
 * of its pages. A change of mask or visibility, and the first Start, mark the order dirty at the
 * manager; the orders themselves are written in SetSiblingIndexAndSortingOrder, which leaves in
 * m_MaxSortingOrder a bound past the orders in use below the panel. Requests such as
 * Action_ClosePanel come back from the bus into OnViewEvent, where only a root panel passes them
 * on to the manager.
 */
#include "LumoFramework/Scripts/Framework/UIModule/AbstractPanel.h"

#include "Engine/Animation/ParticleSystemRenderer.h"
#include "Engine/Core/Screen.h"
#include "Engine/Core/Time.h"
#include "Engine/UI/CanvasGroup.h"
#include "LumoFramework/Scripts/Framework/UIModule/FixCanvas.h"
#include "LumoFramework/Scripts/Framework/UIModule/SortingOrderObserver.h"
#include "LumoFramework/Scripts/Framework/UIModule/UIMgr.h"
#include "LumoFramework/Scripts/Tools/SceneObjectExtensions.h"

#include <algorithm>

namespace Lumo
{

void AbstractPanel::SetHideMask(PanelHideMask value)
{
    if (value == m_HideMask)
        return;
    m_HideMask = value;
    // A panel nested under another page keeps the new mask but has no place of its own in the
    // manager's sort pass.
    if (IsRootPanel())
        if (UIMgr* mgr = UIMgr::Instance())
            mgr->SetPanelSortingOrderDirty();
}

void AbstractPanel::SetCustomVisibleFlag(bool value)
{
    if (value == m_CustomVisibleFlag)
        return;
    m_CustomVisibleFlag = value;
    if (!IsRootPanel())
        return;
    if (UIMgr* mgr = UIMgr::Instance())
    {
        mgr->SetPanelVisible(this, value);
        mgr->SetPanelSortingOrderDirty();
    }
}

void AbstractPanel::SetSiblingIndexAndSortingOrder(int siblingIndex, int sortingOrder)
{
    // With an unchanged order and no dirty mark nothing is touched, the sibling index included.
    if (!m_IsOrderDirty && sortingOrder == m_SortingOrder)
        return;
    m_SortingOrder = sortingOrder;
    transform()->SetSiblingIndex(siblingIndex);
    m_MaxSortingOrder = m_SortingOrder;
    UIMgr* mgr = UIMgr::Instance();
    UIRoot* root = mgr ? mgr->uiRoot() : nullptr;
    // The panel's own layer name wins, then the root canvas's; when both are empty the canvases
    // keep the layer they have.
    const std::string layer = !m_SortingLayerName.empty()
                                  ? m_SortingLayerName
                                  : (root && root->rootCanvas() ? root->rootCanvas()->sortingLayerName() : "");
    // A canvas takes the next step of CANVAS_OFFSET and a skipped one uses up none: from 100,
    // three canvases get 100, 110 and 120, and m_MaxSortingOrder becomes 130.
    int offset = 0;
    for (Engine::Canvas* c : GetComponentsInChildren<Engine::Canvas>(true))
    {
        if (const FixCanvas* fix = c->GetComponent<FixCanvas>(); fix && fix->skip)
            continue;
        c->SetOverrideSorting(true);
        c->SetPixelPerfect(false);
        c->SetSortingOrder(m_SortingOrder + offset);
        c->SetWorldCamera(root ? root->uiCamera() : nullptr);
        if (!layer.empty())
            c->SetSortingLayerName(layer);
        offset += CANVAS_OFFSET;
    }
    m_MaxSortingOrder += offset;
    // Sent once the canvases hold their new orders. The observers follow, and orders they change
    // are still counted by HighestOwnOrder below.
    SendViewEvent(ViewEvent::OnSortingLayerUpdate);
    for (SortingOrderObserver* observer : GetComponentsInChildren<SortingOrderObserver>(true))
        observer->OnSortingOrderUpdate();
    // Fixed canvases and particles keep orders of their own (the game screen's effects sit far above its canvases);
    // the next panel starts above them, or a dialog would open under the effects of the screen it covers.
    m_MaxSortingOrder = std::max(m_MaxSortingOrder, HighestOwnOrder() + CANVAS_OFFSET);
    m_IsOrderDirty = false;
}

int AbstractPanel::HighestOwnOrder()
{
    // Starts from the last step the caller gave out, so it relies on m_MaxSortingOrder being up to
    // date. With a maximum of 130 it starts at 120; a particle renderer at 500 raises it to 500,
    // and the caller's maximum becomes 510.
    int highest = m_MaxSortingOrder - CANVAS_OFFSET;
    for (Engine::Canvas* c : GetComponentsInChildren<Engine::Canvas>(true))
        if (const FixCanvas* fix = c->GetComponent<FixCanvas>(); fix && fix->skip)
            highest = std::max(highest, c->sortingOrder());
    for (Engine::ParticleSystemRenderer* renderer : GetComponentsInChildren<Engine::ParticleSystemRenderer>(true))
        highest = std::max(highest, renderer->sortingOrder);
    return highest;
}

void AbstractPanel::OnPanelOpen(bool /*firstOpen*/, const Engine::Args& args)
{
    // The safe area is fitted before the pages are told to open; the screen's own hook, the
    // one-shot actions and the parameter update follow in that order.
    FitSafeArea();
    m_LastOpenFrame = Engine::Time::frameCount();
    SendViewEvent(ViewEvent::OnPanelOpen);
    OnPanelOpen(args);
    RunOnce(m_OnOpenAction);
    SendViewEvent(ViewEvent::OnParamUpdate);
}

void AbstractPanel::OnPanelClose(bool /*destroy*/)
{
    SendViewEvent(ViewEvent::OnPanelClose);
    RunOnce(m_OnCloseAction);
}

void AbstractPanel::RunOnce(std::vector<std::function<void()>>& actions)
{
    // Moving the list out keeps the loop valid when an action registers another one, which could
    // otherwise reallocate the vector being walked.
    std::vector<std::function<void()>> running = std::move(actions);
    actions.clear();
    for (const auto& action : running)
        if (action)
            action();
    // Actions added while these ran are dropped, as the list is cleared after the run.
    actions.clear();
}

void AbstractPanel::FitSafeArea()
{
    UIMgr* mgr = UIMgr::Instance();
    UIRoot* root = mgr ? mgr->uiRoot() : nullptr;
    if (!m_SafeArea || !root || !root->IsFitWidth() || !root->rootCanvas())
        return;
    const Engine::Rect area = Engine::Screen::safeArea();
    // The strip above the safe area, in screen pixels, is divided by the canvas scale. With height
    // 2400, an area from 0 to 2300, scale 2 and a top offset of 20, the inset is 100 and the top
    // edge moves to -70.
    const float inset = static_cast<float>(Engine::Screen::height()) - (area.y + area.height);
    m_SafeArea->SetOffsetMax({0.0f, -inset / root->rootCanvas()->scaleFactor() - m_SafeAreaTopOffset});
    m_SafeArea->SetOffsetMin({0.0f, m_SafeAreaBottomOffset});
}

void AbstractPanel::CloseSelfPanel(const std::string& /*animatorName*/, float delayTime)
{
    Engine::Ref<AbstractPanel> self(this);
    // The panel and delay are passed as parameters, not captured: parameters are copied into the
    // coroutine frame, while the lambda object is gone after this statement.
    StartCoroutine(
        [](Engine::Ref<AbstractPanel> panel, float delay) -> Engine::Routine
        {
            if (!panel->m_Animator)
            {
                panel->CloseSelfPanel();
                co_return;
            }
            panel->m_Animator->Play();
            co_yield nullptr;
            // A delay of 0.5 is kept; a delay of 0 with a clip of 1.2 seconds becomes 1.2. The
            // animator is checked again because it may have gone during the yield.
            if (delay <= 0.0f && panel->m_Animator && panel->m_Animator->clip)
                delay = panel->m_Animator->clip->duration();
            SceneObjectExtensions::CallWithDelay(panel.Get(), delay,
                                                 [panel]
                                                 {
                                                     // The panel may be destroyed during the delay, so
                                                     // the reference is tested before closing.
                                                     if (panel)
                                                         panel->CloseSelfPanel();
                                                 });
        }(self, delayTime));
}

// An override that does not call this leaves canvas() and animator() null, as the two fields are
// set nowhere else.
void AbstractPanel::OnUIInit()
{
    m_Canvas = GetComponent<Engine::Canvas>();
    m_Animator = GetComponent<Engine::Animator>();
    if (m_Animator)
        if (Engine::CanvasGroup* group = GetComponent<Engine::CanvasGroup>())
            group->SetAlpha(0.0f);
}

void AbstractPanel::OnViewEvent(ViewEvent e, const Engine::Args& /*args*/)
{
    // The pages of a panel send under one id, so a sub-page's request arrives here too.
    if (!IsRootPanel())
        return;
    switch (e)
    {
    case ViewEvent::Action_ShowPanel:
        SetCustomVisibleFlag(true);
        break;
    case ViewEvent::Action_HidePanel:
        SetCustomVisibleFlag(false);
        break;
    case ViewEvent::Action_ClosePanel:
        if (UIMgr* mgr = UIMgr::Instance())
            mgr->ClosePanel(this);
        break;
    default:
        break;
    }
}

void AbstractPanel::BeforeDestroy()
{
    if (IsRootPanel())
        if (UIMgr* mgr = UIMgr::Instance())
            mgr->OnPanelForceDestroy(this);
}

void AbstractPanel::Start()
{
    if (!IsRootPanel())
        return;
    // The mark gets the next sort pass beyond the early return even when the panel's order number
    // is unchanged.
    m_IsOrderDirty = true;
    m_HasStart = true;
    if (UIMgr* mgr = UIMgr::Instance())
        mgr->SetPanelSortingOrderDirty();
}

} // namespace Lumo
