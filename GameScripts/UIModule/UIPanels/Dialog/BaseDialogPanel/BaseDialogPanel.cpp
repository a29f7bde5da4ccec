/*
 * Opening and closing share one flag, m_IsAnim: OnShow raises it for the pop-in, CloseSelfPanel
 * for the shrink, and while it is up both CloseSelfPanel and TryCommit refuse. The framework's own
 * close is reached through DoClose, at once when there is nothing to animate, otherwise when the
 * shrink completes.
 */
#include "GameScripts/UIModule/UIPanels/Dialog/BaseDialogPanel/BaseDialogPanel.h"

#include "Engine/Tween/TweenShortcuts.h"
#include "GameScripts/UIModule/UIPanels/Dialog/MaskPanel/MaskPanel.h"
#include "LumoFramework/Scripts/Framework/UIModule/DoTweenHelper.h"
#include "LumoFramework/Scripts/Framework/UIModule/UIMgr.h"

namespace MainGame
{

namespace
{

void RunHook(std::function<void()>& action)
{
    if (!action)
        return;
    // Empties the slot before the call, so a hook that registers its successor while running does
    // not have it wiped afterwards.
    std::function<void()> run = std::move(action);
    action = nullptr;
    run();
}

} // namespace

void BaseDialogPanel::OnPanelOpen(const Engine::Args& args)
{
    Lumo::AbstractPanel::OnPanelOpen(args);
    OpenDependPanel<MaskPanel>(kMaskSortOffset, nullptr);
    if (showAnim)
        OnShow();
}

void BaseDialogPanel::OnShow()
{
    if (!animRoot)
        return;
    m_IsAnim = true;
    Lumo::DoTweenHelper::DoPopAnim(animRoot.Get(), true, kPopSeconds,
                                   [this]
                                   {
                                       m_IsAnim = false;
                                       RunHook(m_OpenAnimFinish);
                                   });
}

void BaseDialogPanel::CloseSelfPanel()
{
    if (m_IsAnim)
        return;
    if (!showAnim || !animRoot)
    {
        DoClose();
        return;
    }
    RunHook(m_OnCloseAnimStartAction);
    m_IsAnim = true;
    Engine::DoScale(animRoot.Get(), 0.0f, kCloseSeconds).OnComplete([this] { DoClose(); });
}

void BaseDialogPanel::OnClose()
{
    Lumo::AbstractPanel::OnClose();
    m_OpenAnimFinish = nullptr;
}

bool BaseDialogPanel::TryCommit()
{
    // A refusal during an animation leaves m_Committed unset, so a later tap can still commit.
    if (m_Committed || m_IsAnim)
        return false;
    m_Committed = true;
    return true;
}

void BaseDialogPanel::DoClose()
{
    m_IsAnim = false;
    // Names the base version, since the override would start another shrink.
    Lumo::AbstractPanel::CloseSelfPanel();
}

} // namespace MainGame
