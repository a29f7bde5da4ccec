#pragma once
// The static facade of toasts, the loading spinner and the shortcuts to the home screen and the settings dialog.
// Toasts and the spinner live on the effect panel, opened on the top layer at the first request and kept for the
// run; requests made while it loads wait for it and run in order. Texts are shown as given: callers localise them.
//
// The home screen and the settings dialog are opened by their declared names, so this facade needs neither class.
// Main thread only.
#include "LumoFramework/Scripts/Framework/UIModule/UIMgr.h"

#include <functional>
#include <string>

class EffectPanel;

class PanelHelper
{
public:
    static void ShowMessage(const std::string& messsage, float time);
    static void ShowLoading();
    static void HideLoading();
    static void RemoveEffect();
    static void InitEffectPanel();

    static void ShowHomePanel(bool fromGame);
    // from: 1 the home screen, 2 the game screen.
    static void OpenSettings(int from);
    static void OpenSettings(int from, int from2);

    static void ShowTransition(bool autoClose) { (void)autoClose; }
    static void OpenMaskPanel() {}
    template <Lumo::PanelClass T>
    static void OpenDialog()
    {
        Lumo::UIMgr::S()->OpenPanel<T>();
    }

private:
    static void OpenEffectPanel(std::function<void(EffectPanel&)> opened);
    static void OpenByName(const std::string& panelName, const Engine::Args& args);
};
