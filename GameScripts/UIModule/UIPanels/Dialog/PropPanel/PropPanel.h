#pragma once
// The prop offer, opened with the RewardType of the prop the player ran out of: one more hint or shuffle for a
// rewarded ad. One class for both props; the kind chooses the texts, pictures and analytics names. The dialog
// only adds the prop: the player taps the game screen's button again to use it.
//
// Decisions:
// - The X and a paid ad commit the dialog once (BaseDialogPanel::TryCommit), so a prop is added at most once. An
//   ad request is not a commit: when nothing is shown the dialog stays for another try, but a dialog already
//   committed or still popping in asks for none.
// - The ad icon shows while the facade has a rewarded or an interstitial ad ready, the spinner otherwise, until the
//   first ad-loaded event; the handler leaves the facade then, at the X or at teardown, whichever comes first.
#include "Engine/Core/Ref.h"
#include "Engine/Render/Sprite.h"
#include "Engine/UI/Image.h"
#include "GameScripts/Data/RewardType.h"
#include "GameScripts/UIModule/Components/Base/MyButton.h"
#include "GameScripts/UIModule/Components/Widgets/UIRotate.h"
#include "GameScripts/UIModule/UIPanels/Dialog/BaseDialogPanel/BaseDialogPanel.h"
#include "LumoFramework/Scripts/Framework/I18NModule/MyTMP.h"
#include "LumoFramework/Scripts/Framework/UIModule/UIInfoConfigAttribute.h"

#include <string>

class BaseAd;

namespace MainGame
{

class PropPanel : public BaseDialogPanel
{
    ENGINE_COMPONENT_DERIVED(PropPanel, BaseDialogPanel, shuffleBg, hintBg, shuffleIcon, hintIcon, shuffleIconNew,
                             hintIconNew)
    LUMO_UI_INFO_CONFIG(PropPanel, "PropPanel", 0, 0)

public:
    static constexpr float kToastSeconds = 2.5f;

    Engine::Ref<Engine::Sprite> shuffleBg;
    Engine::Ref<Engine::Sprite> hintBg;
    Engine::Ref<Engine::Sprite> shuffleIcon;
    Engine::Ref<Engine::Sprite> hintIcon;
    Engine::Ref<Engine::Sprite> shuffleIconNew;
    Engine::Ref<Engine::Sprite> hintIconNew;

    void AutoUIInit() override;
    void OnPanelOpen(const Engine::Args& args) override;
    using BaseDialogPanel::OnPanelOpen;
    void OnClose() override;

    RewardType rewardType() const { return _type; }

private:
    void InitView();
    void ShowAdReady(bool ready);
    void OnAdLoaded(BaseAd* ad);
    void UnsubscribeAdLoaded();
    // The event name for the prop offered: "Prop_Pop_Shuffle_<moment>" or "Prop_Pop_Hint_<moment>".
    std::string EventName(const char* moment) const;
    void OnCloseClick();
    void OnCollectClick();
    void OnReward(bool earned);

    RewardType _type = RewardType::None;
    Engine::Ref<Lumo::MyTMP> Title;
    Engine::Ref<MyButton> Close;
    Engine::Ref<Engine::Image> IconBg;
    Engine::Ref<Engine::Image> Icon;
    Engine::Ref<Lumo::MyTMP> Message;
    Engine::Ref<MyButton> Collect;
    Engine::Ref<Lumo::MyTMP> CollectText_MyTMP;
    Engine::Ref<Engine::Image> Ads;
    Engine::Ref<Engine::Image> Loading_Image;
    Engine::Ref<UIRotate> Loading_UIRotate;
};

} // namespace MainGame
