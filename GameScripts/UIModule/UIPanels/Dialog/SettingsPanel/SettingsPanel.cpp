/*
 * Connects the settings rows to the places that hold their values: AudioMgr for sound and music,
 * SaveData for vibration, NotificationMgr for notifications. Opening fills the switches and icons
 * from those values; after that each switch reports a flip to its own handler, which stores it,
 * redraws the icon and logs the event. Notifications differ, because the permission answer arrives
 * through an event and may turn the switch back. _from, the screen the dialog was opened from,
 * goes into its analytics and on to the language dialog.
 */
#include "GameScripts/UIModule/UIPanels/Dialog/SettingsPanel/SettingsPanel.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/RectTransform.h"
#include "GameScripts/Data/SaveData.h"
#include "GameScripts/Helper/EventHelper.h"
#include "GameScripts/Helper/PanelHelper.h"
#include "GameScripts/UIModule/UIPanels/Dialog/LanguagePanel/LanguagePanel.h"
#include "GameScripts/UIModule/UIPanels/UIBind.h"
#include "GameScripts/Ump/UmpRequest.h"
#include "LumoFramework/Scripts/Framework/AudioModule/AudioMgr.h"
#include "LumoFramework/Scripts/Framework/UIModule/UIMgr.h"
#include "Notification/Scripts/NotificationMgr.h"

namespace MainGame
{

using Kelvo::Notification::NotificationMgr;

namespace
{

const char* OnOff(bool state)
{
    return state ? "on" : "off";
}

void SetSprite(Engine::Image* image, bool on, Engine::Sprite* onLook, Engine::Sprite* offLook)
{
    if (image)
        image->SetSprite(on ? onLook : offLook);
}

void InitSwitch(SettingSwitch* toggle, bool state)
{
    if (toggle)
        toggle->Init(state);
}

// Does nothing for a missing part or for one whose transform is not a RectTransform, since only
// those have a size delta.
void SetRect(Engine::Component* part, Engine::Vector2 size)
{
    if (auto* rect = part ? dynamic_cast<Engine::RectTransform*>(part->transform()) : nullptr)
        rect->SetSizeDelta(size);
}

} // namespace

// Each switch path is bound twice, once as Image and once as SettingSwitch, because both
// components sit on the same object.
void SettingsPanel::AutoUIInit()
{
    BaseDialogPanel::AutoUIInit();
    Content = BindChild<Engine::Image>(*this, "+Content");
    Close = BindChild<MyButton>(*this, "+Content/+Close");
    Center = BindChild<Engine::Image>(*this, "+Content/+Center");
    Sound = BindChild<Engine::Image>(*this, "+Content/+Center/Sound/+Sound");
    SoundSwitch_Image = BindChild<Engine::Image>(*this, "+Content/+Center/Sound/+SoundSwitch");
    SoundSwitch_SettingSwitch = BindChild<SettingSwitch>(*this, "+Content/+Center/Sound/+SoundSwitch");
    Music = BindChild<Engine::Image>(*this, "+Content/+Center/Music/+Music");
    MusicSwitch_Image = BindChild<Engine::Image>(*this, "+Content/+Center/Music/+MusicSwitch");
    MusicSwitch_SettingSwitch = BindChild<SettingSwitch>(*this, "+Content/+Center/Music/+MusicSwitch");
    Vibrate = BindChild<Engine::Image>(*this, "+Content/+Center/Vibrate/+Vibrate");
    VibrateSwitch_Image = BindChild<Engine::Image>(*this, "+Content/+Center/Vibrate/+VibrateSwitch");
    VibrateSwitch_SettingSwitch = BindChild<SettingSwitch>(*this, "+Content/+Center/Vibrate/+VibrateSwitch");
    Notification = BindChild<Engine::Image>(*this, "+Content/+Center/Notification/+Notification");
    NotificationSwitch_Image = BindChild<Engine::Image>(*this, "+Content/+Center/Notification/+NotificationSwitch");
    NotificationSwitch_SettingSwitch =
        BindChild<SettingSwitch>(*this, "+Content/+Center/Notification/+NotificationSwitch");
    Language = BindChild<MyButton>(*this, "+Content/+Center/+Language");
    Ump = BindChild<MyButton>(*this, "+Content/+Center/+Ump");
}

void SettingsPanel::OnPanelOpen(const Engine::Args& args)
{
    BaseDialogPanel::OnPanelOpen(args);
    InitView();
    if (Close)
        Close->AddListener([this] { OnCloseClick(); });
    if (Language)
        Language->AddListener([this] { OnLanguageClick(); });
    if (Ump)
        Ump->AddListener([this] { OnUmpClick(); });
    // Pairs each switch with its handler so that one loop can subscribe them all; a row missing
    // from the prefab is skipped. A new switch needs an entry here and an InitSwitch call in
    // InitView.
    const std::pair<SettingSwitch*, void (SettingsPanel::*)(bool)> rows[] = {
        {SoundSwitch_SettingSwitch.Get(), &SettingsPanel::OnSoundChange},
        {MusicSwitch_SettingSwitch.Get(), &SettingsPanel::OnMusicChange},
        {VibrateSwitch_SettingSwitch.Get(), &SettingsPanel::OnVibrateChange},
        {NotificationSwitch_SettingSwitch.Get(), &SettingsPanel::OnNotificationChange}};
    for (const auto& [toggle, handler] : rows)
        if (toggle)
            toggle->OnSwitchStateChange += Engine::Action<bool>::Bind(this, handler);
    _from = args.Get<int>(0, 0);
    // The argument count, not a value, tells a first opening from a return: one argument is
    // reported, two are not.
    if (args.Count() == 1)
        EventHelper::LogEvent("Setting_Show", "from", FromName(_from));
}

void SettingsPanel::OnClose()
{
    BaseDialogPanel::OnClose();
    // The dialog may close before the permission answer comes; dropping the subscription here
    // keeps the manager from calling a closed panel.
    if (NotificationMgr* notifications = NotificationMgr::S())
        notifications->OnNotificationPermissionChange -=
            Engine::Action<bool>::Bind(this, &SettingsPanel::OnNotificationPermission);
}

std::string SettingsPanel::FromName(int from)
{
    return from == 1 ? "home" : from == 2 ? "game" : "None";
}

// Uses SettingSwitch::Init, which raises no event, so filling the switches neither writes settings
// back nor logs anything.
void SettingsPanel::InitView()
{
    Lumo::AudioMgr* audio = Lumo::AudioMgr::S();
    UpdateIcons();
    InitSwitch(SoundSwitch_SettingSwitch.Get(), audio->isSoundEnable());
    InitSwitch(MusicSwitch_SettingSwitch.Get(), audio->isMusicEnable());
    InitSwitch(VibrateSwitch_SettingSwitch.Get(), SaveData::Vibration());
    InitSwitch(NotificationSwitch_SettingSwitch.Get(), SaveData::UserNotificationOpened());

    // The consent button and its room exist only for players who have answered the form.
    const bool ump = UmpRequest::IsUMPSelect();
    if (Ump)
        Ump->gameObject()->SetActive(ump);
    // The consent row takes 110 units, and the language button, the centre and the whole card must
    // all change by that amount: 131 to 241, 850 to 960 and 1066 to 1176. Change one pair and the
    // others have to follow.
    if (auto* rect = Language ? dynamic_cast<Engine::RectTransform*>(Language->transform()) : nullptr)
        rect->SetAnchoredPosition({0.0f, ump ? 241.0f : 131.0f});
    SetRect(Center.Get(), {874.0f, ump ? 960.0f : 850.0f});
    SetRect(Content.Get(), {950.0f, ump ? 1176.0f : 1066.0f});
}

void SettingsPanel::UpdateIcons()
{
    Lumo::AudioMgr* audio = Lumo::AudioMgr::S();
    SetSprite(Sound.Get(), audio->isSoundEnable(), soundOn.Get(), soundOff.Get());
    SetSprite(Music.Get(), audio->isMusicEnable(), musicOn.Get(), musicOff.Get());
    SetSprite(Vibrate.Get(), SaveData::Vibration(), vibrateOn.Get(), vibrateOff.Get());
    SetSprite(Notification.Get(), SaveData::UserNotificationOpened(), notifyOn.Get(), notifyOff.Get());
}

// Icon and event use the value read back from the manager, not the argument, so they show what was
// really stored. Music and vibration work the same way.
void SettingsPanel::OnSoundChange(bool state)
{
    Lumo::AudioMgr* audio = Lumo::AudioMgr::S();
    audio->SetIsSoundEnable(state);
    SetSprite(Sound.Get(), audio->isSoundEnable(), soundOn.Get(), soundOff.Get());
    LogSwitch("Setting_Sound", audio->isSoundEnable());
}

void SettingsPanel::OnMusicChange(bool state)
{
    Lumo::AudioMgr* audio = Lumo::AudioMgr::S();
    audio->SetIsMusicEnable(state);
    SetSprite(Music.Get(), audio->isMusicEnable(), musicOn.Get(), musicOff.Get());
    LogSwitch("Setting_Music", audio->isMusicEnable());
}

void SettingsPanel::OnVibrateChange(bool state)
{
    SaveData::SetVibration(state);
    SetSprite(Vibrate.Get(), SaveData::Vibration(), vibrateOn.Get(), vibrateOff.Get());
    LogSwitch("Setting_Vibration", SaveData::Vibration());
}

// The icon follows the tap at once, before the permission is known; OnNotificationPermission
// corrects it if the answer differs.
void SettingsPanel::OnNotificationChange(bool state)
{
    SetSprite(Notification.Get(), state, notifyOn.Get(), notifyOff.Get());
    NotificationMgr* notifications = NotificationMgr::S();
    if (state)
    {
        // Subscribed before OpenNotification, so an answer given during that call is heard as
        // well.
        notifications->OnNotificationPermissionChange +=
            Engine::Action<bool>::Bind(this, &SettingsPanel::OnNotificationPermission);
        notifications->OpenNotification();
        EventHelper::LogEvent("Notification_Click_Open", "from", FromName(_from));
    }
    else
    {
        notifications->CloseNotification();
        EventHelper::LogEvent("Notification_Click_Close", "from", FromName(_from));
    }
}

void SettingsPanel::OnNotificationPermission(bool granted)
{
    // One answer ends the subscription; the next switch-on makes a new one.
    NotificationMgr::S()->OnNotificationPermissionChange -=
        Engine::Action<bool>::Bind(this, &SettingsPanel::OnNotificationPermission);
    SettingSwitch* toggle = NotificationSwitch_SettingSwitch.Get();
    if (!toggle)
        return;
    // UpdateEnable does not raise OnSwitchStateChange, so a refusal moves the switch back without
    // running OnNotificationChange again. If the switch went on and the answer is no, Enable()
    // becomes false and the icon below is drawn as off.
    if (granted != toggle->Enable())
        toggle->UpdateEnable(granted);
    SetSprite(Notification.Get(), toggle->Enable(), notifyOn.Get(), notifyOff.Get());
}

void SettingsPanel::OnCloseClick()
{
    if (!TryCommit())
        return;
    CloseSelfPanel();
    EventHelper::LogEvent("Setting_Close", "from", FromName(_from));
}

void SettingsPanel::OnLanguageClick()
{
    if (!TryCommit())
        return;
    // Passes the origin on, so that it is still known when the language dialog leads back here.
    Lumo::UIMgr::S()->OpenPanel<LanguagePanel>(Engine::Args(_from));
    CloseSelfPanel();
    EventHelper::LogEvent("Setting_Language", "from", FromName(_from));
}

// Does not commit the dialog, so it stays open behind the form and the button can be used again.
// The request object is made on the first tap and reused by later ones.
void SettingsPanel::OnUmpClick()
{
    if (!_request)
        _request = std::make_shared<UmpRequest>(true);
    PanelHelper::ShowLoading();
    UmpRequest::ResetUMP();
    _request->RequestCmp(true);
}

void SettingsPanel::LogSwitch(const char* event, bool state) const
{
    EventHelper::LogEvent(event, MakeEventArgs({{"from", FromName(_from)}, {"state", std::string(OnOff(state))}}));
}

} // namespace MainGame
