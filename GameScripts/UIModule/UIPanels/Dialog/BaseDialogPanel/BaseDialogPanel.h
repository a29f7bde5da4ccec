#pragma once
// The base of the game's modal dialogs: a dimming MaskPanel sorted directly below the dialog for as long as it is
// open, a pop-in of `animRoot` on open (0.5 -> 1 over 0.33 s, back-out) and an animated close (scale to 0 over
// 0.2 s). Close requests during either animation are dropped, not deferred.
//
// A button that commits the dialog (its effects, then its close) asks TryCommit first: it answers true once per
// dialog and never while an animation runs, so a second tap spends no prop, event or close twice, and a tap during
// the pop-in does nothing at all rather than its effects without the close.
//
// The framework's page close is overridden too: a dialog closed through a page reference animates and is guarded
// the same way.
#include "Engine/Core/Ref.h"
#include "Engine/Core/Transform.h"
#include "Engine/Reflection/Reflect.h"
#include "LumoFramework/Scripts/Framework/UIModule/AbstractPanel.h"

#include <functional>

namespace MainGame
{

class BaseDialogPanel : public Lumo::AbstractPanel
{
    ENGINE_COMPONENT_DERIVED(BaseDialogPanel, Lumo::AbstractPanel, showAnim, animRoot)

public:
    static constexpr float kPopSeconds = 0.33f;
    static constexpr float kCloseSeconds = 0.2f;
    static constexpr int kMaskSortOffset = -1;

    bool showAnim = true;
    Engine::Ref<Engine::Transform> animRoot;

    // One-shot hooks, each replacing an earlier one: the end of the pop-in, the start of the animated close.
    void AddAnimOpenAction(std::function<void()> action) { m_OpenAnimFinish = std::move(action); }
    void AddAnimStartCloseAction(std::function<void()> action) { m_OnCloseAnimStartAction = std::move(action); }

    void OnPanelOpen(const Engine::Args& args) override;
    using Lumo::AbstractPanel::OnPanelOpen;
    virtual void OnShow();
    void CloseSelfPanel() override;
    using Lumo::AbstractPanel::CloseSelfPanel;
    void OnClose() override;

    bool TryCommit();
    bool isAnim() const { return m_IsAnim; }
    bool committed() const { return m_Committed; }

protected:
    void DoClose();

    bool m_IsAnim = false;
    std::function<void()> m_OpenAnimFinish;
    std::function<void()> m_OnCloseAnimStartAction;

private:
    bool m_Committed = false;
};

} // namespace MainGame
