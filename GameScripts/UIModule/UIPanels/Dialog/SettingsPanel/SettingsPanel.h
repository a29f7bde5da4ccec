#pragma once
// The settings dialog, opened from the home screen (origin 1) or the game screen (origin 2): switches for sound,
// music, vibration and notifications (the last runs the notification permission flow), the language dialog, and,
// for players who have answered the privacy consent form before, a button that shows the form again. Opened with
// one argument it reports "Setting_Show"; the language dialog reopens it with a second argument and no report.
// X and Language commit the dialog once.
#include "Engine/Core/Ref.h"
#include "Engine/Render/Sprite.h"
#include "Engine/UI/Image.h"
#include "GameScripts/UIModule/Components/Base/MyButton.h"
#include "GameScripts/UIModule/UIPanels/Dialog/BaseDialogPanel/BaseDialogPanel.h"
#include "GameScripts/UIModule/UIPanels/Dialog/SettingsPanel/SettingSwitch.h"
#include "LumoFramework/Scripts/Framework/UIModule/UIInfoConfigAttribute.h"

#include <memory>
#include <string>

class UmpRequest;

namespace MainGame
{

class SettingsPanel : public BaseDialogPanel
{
    ENGINE_COMPONENT_DERIVED(SettingsPanel, BaseDialogPanel, soundOn, soundOff, musicOn, musicOff, vibrateOn,
                             vibrateOff, notifyOn, notifyOff)
    LUMO_UI_INFO_CONFIG(SettingsPanel, "SettingsPanel", 0, 0)

public:
    Engine::Ref<Engine::Sprite> soundOn;
    Engine::Ref<Engine::Sprite> soundOff;
    Engine::Ref<Engine::Sprite> musicOn;
    Engine::Ref<Engine::Sprite> musicOff;
    Engine::Ref<Engine::Sprite> vibrateOn;
    Engine::Ref<Engine::Sprite> vibrateOff;
    Engine::Ref<Engine::Sprite> notifyOn;
    Engine::Ref<Engine::Sprite> notifyOff;

    void AutoUIInit() override;
    void OnPanelOpen(const Engine::Args& args) override;
    using BaseDialogPanel::OnPanelOpen;
    void OnClose() override;

    // The origin as analytics name it: "home" for 1, "game" for 2, "None" otherwise.
    static std::string FromName(int from);

    int from() const { return _from; }

private:
    void InitView();
    void UpdateIcons();
    void OnSoundChange(bool state);
    void OnMusicChange(bool state);
    void OnVibrateChange(bool state);
    void OnNotificationChange(bool state);
    void OnNotificationPermission(bool granted);
    void OnCloseClick();
    void OnLanguageClick();
    void OnUmpClick();
    void LogSwitch(const char* event, bool state) const;

    int _from = 0;
    std::shared_ptr<UmpRequest> _request;
    Engine::Ref<Engine::Image> Content;
    Engine::Ref<MyButton> Close;
    Engine::Ref<Engine::Image> Center;
    Engine::Ref<Engine::Image> Sound;
    Engine::Ref<Engine::Image> SoundSwitch_Image;
    Engine::Ref<SettingSwitch> SoundSwitch_SettingSwitch;
    Engine::Ref<Engine::Image> Music;
    Engine::Ref<Engine::Image> MusicSwitch_Image;
    Engine::Ref<SettingSwitch> MusicSwitch_SettingSwitch;
    Engine::Ref<Engine::Image> Vibrate;
    Engine::Ref<Engine::Image> VibrateSwitch_Image;
    Engine::Ref<SettingSwitch> VibrateSwitch_SettingSwitch;
    Engine::Ref<Engine::Image> Notification;
    Engine::Ref<Engine::Image> NotificationSwitch_Image;
    Engine::Ref<SettingSwitch> NotificationSwitch_SettingSwitch;
    Engine::Ref<MyButton> Language;
    Engine::Ref<MyButton> Ump;
};

} // namespace MainGame
