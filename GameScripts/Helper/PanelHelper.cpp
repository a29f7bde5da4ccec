/*
 * Routes toasts and spinner requests to the effect panel as small functions, run at once when the
 * panel is there or from its opened callback when it is not. The home and settings shortcuts
 * instead build a panel id from a name and open by that id.
 */
#include "GameScripts/Helper/PanelHelper.h"

#include "GameScripts/UIModule/Components/Effect/EffectPanel.h"
#include "LumoFramework/Scripts/Framework/DebugModule/Log.h"

void PanelHelper::ShowMessage(const std::string& messsage, float time)
{
    // The text and time are captured by value, since the function may run after this call has
    // returned.
    OpenEffectPanel([messsage, time](EffectPanel& panel) { panel.ShowMessage(messsage, time); });
}

void PanelHelper::ShowLoading()
{
    OpenEffectPanel([](EffectPanel& panel) { panel.ShowLoading(); });
}

void PanelHelper::HideLoading()
{
    OpenEffectPanel([](EffectPanel& panel) { panel.HideLoading(); });
}

void PanelHelper::RemoveEffect()
{
    // Only looks the panel up: with no effect panel there is nothing to remove, so none is opened
    // for it.
    if (EffectPanel* panel = Lumo::UIMgr::S()->FindPanel<EffectPanel>())
        panel->RemoveEffect();
}

void PanelHelper::InitEffectPanel()
{
    Lumo::UIMgr::S()->OpenPanel<EffectPanel>(Lumo::PanelType::Top, nullptr);
}

void PanelHelper::ShowHomePanel(bool fromGame)
{
    OpenByName("HomePanel", Engine::Args(fromGame));
}

void PanelHelper::OpenSettings(int from)
{
    OpenByName("SettingsPanel", Engine::Args(from));
}

void PanelHelper::OpenSettings(int from, int from2)
{
    OpenByName("SettingsPanel", Engine::Args(from, from2));
}

void PanelHelper::OpenEffectPanel(std::function<void(EffectPanel&)> opened)
{
    Lumo::UIMgr* mgr = Lumo::UIMgr::S();
    if (EffectPanel* panel = mgr->FindPanel<EffectPanel>())
    {
        opened(*panel);
        return;
    }
    mgr->OpenPanel<EffectPanel>(Lumo::PanelType::Top,
                                [opened = std::move(opened)](Lumo::AbstractPanel*)
                                {
                                    // The panel is looked up again by type because the callback
                                    // receives only the abstract base; if it is not found, the
                                    // request is dropped.
                                    if (EffectPanel* panel = Lumo::UIMgr::S()->FindPanel<EffectPanel>())
                                        opened(*panel);
                                });
}

// As opening by class: a panel that is open already is kept and the arguments are dropped.
void PanelHelper::OpenByName(const std::string& panelName, const Engine::Args& args)
{
    Lumo::UIMgr* mgr = Lumo::UIMgr::S();
    // The id is a hash derived from the declared name, so renaming a panel's declaration without
    // changing the string here breaks the shortcut.
    const int uiID = Lumo::UIInfoConfigAttribute(panelName, 0, 0).hashID();
    if (mgr->FindPanel(uiID))
    {
        Lumo::Log::logRed(panelName + " Is Opened");
        return;
    }
    mgr->OpenPanel(uiID, Lumo::PanelType::Auto, nullptr, args);
}
