#pragma once
// The revive dialog when no free pair is left, opened with [tiles of the level, tiles left]. Revive spends an owned
// shuffle, or without one asks for a rewarded ad; Restart raises the retry count through the game screen; the X
// only closes, leaving the finished board (Back leads home from there). The dialog never touches the board: it
// sends ReviveGame or GameFailed to the game screen.
//
// Decisions:
// - Revive with a shuffle, Restart and the X commit the dialog once (BaseDialogPanel::TryCommit); a paid ad
//   commits it when its reward arrives. An ad request is not a commit: when nothing is shown the dialog stays for
//   another try, but a dialog already committed or still popping in asks for none.
// - The ad icon shows while the facade has a rewarded or an interstitial ad ready, the spinner otherwise, until the
//   first ad-loaded event; the handler leaves the facade then, at the X or at teardown, whichever comes first.
#include "Engine/Core/RectTransform.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/Image.h"
#include "GameScripts/UIModule/Components/Base/MyButton.h"
#include "GameScripts/UIModule/Components/Widgets/UIRotate.h"
#include "GameScripts/UIModule/UIPanels/Dialog/BaseDialogPanel/BaseDialogPanel.h"
#include "LumoFramework/Scripts/Framework/I18NModule/MyTMP.h"
#include "LumoFramework/Scripts/Framework/UIModule/UIInfoConfigAttribute.h"

#include <string>

class BaseAd;

namespace MainGame
{

class GameFailedPanel : public BaseDialogPanel
{
    ENGINE_COMPONENT_DERIVED(GameFailedPanel, BaseDialogPanel)
    LUMO_UI_INFO_CONFIG(GameFailedPanel, "GameFailedPanel", 0, 0)

public:
    static constexpr float kToastSeconds = 2.5f;

    void AutoUIInit() override;
    void OnPanelOpen(const Engine::Args& args) override;
    using BaseDialogPanel::OnPanelOpen;
    void OnClose() override;

    // "{left}<color=#C32100>/{total}</color>": the slash and the total in the warning colour.
    static std::string TilesText(int left, int total);

    int count() const { return _count; }
    int mahjongCount() const { return _mahjongCount; }

protected:
    // The template path of the tiles-left text, which differs between the two layouts.
    virtual const char* TilesPath() const { return "Content/Content/Image/+Tiles"; }

private:
    void InitView();
    void ShowAdReady(bool ready);
    void OnAdLoaded(BaseAd* ad);
    void UnsubscribeAdLoaded();
    void OnCloseClick();
    void OnShuffleClick();
    void OnRestartClick();
    void OnReward(bool earned);

    int _count = 0;
    int _mahjongCount = 0;
    int _shuffle = 0;
    Engine::Ref<MyButton> Close;
    Engine::Ref<Lumo::MyTMP> Tiles;
    Engine::Ref<MyButton> Shuffle;
    Engine::Ref<Engine::RectTransform> HasCount;
    Engine::Ref<Lumo::MyTMP> Count;
    Engine::Ref<Engine::RectTransform> Ads;
    Engine::Ref<Engine::Image> AdsIcon;
    Engine::Ref<Engine::Image> Loading_Image;
    Engine::Ref<UIRotate> Loading_UIRotate;
    Engine::Ref<MyButton> Restart;
};

} // namespace MainGame
