/*
 * Binds the home screen's widgets, runs the entry fades and routes the two buttons. Both click
 * handlers are gated by the same pair of flags: _entered, set when the screen's fade completes,
 * and _leaving, set by the first accepted Play. The label is written through UpdateLevel on
 * opening and again after a language change, so both paths give the same text.
 */
#include "GameScripts/UIModule/UIPanels/Main/HomePanel/HomePanel.h"

#include "Engine/UI/UITweenShortcuts.h"
#include "GameScripts/Helper/AudioHelper.h"
#include "GameScripts/Helper/PanelHelper.h"
#include "GameScripts/Manager/LevelMgr.h"
#include "GameScripts/UIModule/UIPanels/Main/GamePanel/GamePanel.h"
#include "GameScripts/UIModule/UIPanels/UIBind.h"
#include "LumoFramework/Scripts/Framework/EventModule/EngineEventID.h"
#include "LumoFramework/Scripts/Framework/I18NModule/I18NMgr.h"
#include "LumoFramework/Scripts/Framework/UIModule/DoTweenHelper.h"
#include "LumoFramework/Scripts/Framework/UIModule/UIMgr.h"

namespace MainGame
{

using Manager::LevelMgr;

void HomePanel::AutoUIInit()
{
    Lumo::AbstractPanel::AutoUIInit();
    // One object supplies two components here, and +Play below does the same. Each reference is
    // bound by its path, so renaming an object in the layout means changing its path here.
    Background_Image = BindChild<Engine::RawImage>(*this, "+Background");
    Background_SafeBackground = BindChild<SafeBackground>(*this, "+Background");
    Settings = BindChild<MyButton>(*this, "GameArea/+Settings");
    Play_MyButton = BindChild<MyButton>(*this, "GameArea/+Play");
    Play_Group = BindChild<Engine::CanvasGroup>(*this, "GameArea/+Play");
    Level = BindChild<Lumo::MyTMP>(*this, "GameArea/+Play/+Level");
}

void HomePanel::OnPanelOpen(const Engine::Args& args)
{
    Lumo::AbstractPanel::OnPanelOpen(args);
    _fromGame = args.Get<bool>(0, false);
    // Must come before UpdateLevel, which reads the manager's Level(); in the other order the
    // label could show an outdated number.
    LevelMgr::S()->UpdateGameLevel();
    UpdateLevel();
    PlayEntry();
    if (Settings)
        Settings->AddListener([this] { OnSettingsClick(); });
    if (Play_MyButton)
        Play_MyButton->AddListener([this] { OnPlayClick(); });
    RegisterEvent(Lumo::EngineEventID::OnLanguageChange, Lumo::OnEvent::Bind(this, &HomePanel::OnLanguageChange));
    AudioHelper::S()->PlayHomeBGM();
}

void HomePanel::OnClose()
{
    // Ends the language subscription made in OnPanelOpen, whose callback is bound to this panel.
    Lumo::AbstractPanel::OnClose();
    UnRegisterAllEvent();
}

std::string HomePanel::LevelLabel(int level)
{
    return Lumo::I18NMgr::S()->GetCurrentLanguageStr(Lumo::LanguageDefine::Gamepage_Level) + " " +
           std::to_string(level);
}

// The fades die with their groups, so a screen closed during its entry leaves nothing behind.
void HomePanel::PlayEntry()
{
    if (Play_Group)
        Play_Group->SetAlpha(0);
    // Runs when the screen's fade ends, and sets _entered as the Play fade starts, not when it
    // finishes. Play is therefore clickable from 0.5 s but fully visible only at about 0.9 s.
    auto entered = [this]
    {
        if (Play_Group)
            Engine::DoFade(Play_Group.Get(), 1, PlayFadeTime);
        _entered = true;
    };
    // Without a group there is no fade to wait for, so the buttons are enabled at once; otherwise
    // they would stay dead.
    if (!group)
    {
        entered();
        return;
    }
    group->SetAlpha(0);
    Engine::DoFade(group.Get(), 1, FadeTime).OnComplete(entered);
}

void HomePanel::UpdateLevel()
{
    if (Level)
        Level->SetText(LevelLabel(LevelMgr::S()->Level()));
}

void HomePanel::OnPlayClick()
{
    if (!_entered || _leaving)
        return;
    _leaving = true;
    Lumo::UIMgr::S()->OpenPanel<GamePanel>();
    Lumo::DoTweenHelper::Delay(
        CloseDelay, [this] { Lumo::AbstractPanel::CloseSelfPanel(); }, gameObject());
}

void HomePanel::OnSettingsClick()
{
    // Refused after Play as well, so that settings cannot open over a screen that is about to
    // close.
    if (_entered && !_leaving)
        PanelHelper::OpenSettings(1);
}

void HomePanel::OnLanguageChange(int key, const Engine::Args& args)
{
    (void)key;
    (void)args;
    UpdateLevel();
}

} // namespace MainGame
