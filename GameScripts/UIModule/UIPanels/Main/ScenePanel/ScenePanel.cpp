/*
 * Presents the scene for the coming level and resumes play through events when Continue is
 * pressed. Opening loads that scene's record into _info, which fills the texts and supplies the id
 * for both log entries. The first click on Continue sends the events, closes the screen and logs;
 * _closing makes later clicks do nothing.
 */
#include "GameScripts/UIModule/UIPanels/Main/ScenePanel/ScenePanel.h"

#include "GameScripts/App/GameEvent.h"
#include "GameScripts/Helper/EventHelper.h"
#include "GameScripts/Manager/ConfigMgr.h"
#include "GameScripts/Manager/LevelMgr.h"
#include "GameScripts/UIModule/UIPanels/UIBind.h"
#include "LumoFramework/Scripts/Framework/EventModule/EnumEventSystem.h"
#include "LumoFramework/Scripts/Framework/I18NModule/I18NMgr.h"

namespace MainGame
{

void ScenePanel::AutoUIInit()
{
    Lumo::AbstractPanel::AutoUIInit();
    Background_SafeBackground = BindChild<SafeBackground>(*this, "+Background");
    Background_SceneBackground = BindChild<SceneBackground>(*this, "+Background");
    Level = BindChild<Lumo::MyTMP>(*this, "Content/Level/+Level");
    Title = BindChild<Lumo::MyTMP>(*this, "Content/+Title");
    Message = BindChild<Lumo::MyTMP>(*this, "Content/+Message");
    Continue = BindChild<MyButton>(*this, "Content/+Continue");
}

void ScenePanel::OnPanelOpen(const Engine::Args& args)
{
    Lumo::AbstractPanel::OnPanelOpen(args);
    // Fills _info, so it must run before the log call below reads the id.
    InitView();
    if (Continue)
        Continue->AddListener([this] { OnContinueClick(); });
    EventHelper::LogEvent("Background_Change_Show", "number", _info.id);
}

void ScenePanel::InitView()
{
    // The level manager still stands on the level just won.
    const int next = Manager::LevelMgr::S()->Level() + 1;
    // After winning level 10, next is 11, and both this record and the background are looked up
    // for 11.
    _info = ConfigMgr::S()->GetSceneInfo(next);
    if (Background_SceneBackground)
        Background_SceneBackground->UpdateSceneWithLevel(next);
    // The localised text receives two numbers: with lv 10 and to 20 they are 11 and 20.
    if (Level)
        Level->SetText(Lumo::I18NMgr::S()->GetCurrentLanguageStr(Lumo::LanguageDefine::Switch_Bg_Level,
                                                                 Engine::Args(_info.lv + 1, _info.to)));
    if (Title)
        Title->SetText(KeyOrText(_info.title_key, _info.title));
    if (Message)
        Message->SetText(KeyOrText(_info.content_key, _info.content));
}

// A non-empty key wins and is looked up in the current language; otherwise the literal text is
// shown unchanged.
std::string ScenePanel::KeyOrText(const std::string& key, const std::string& text)
{
    return key.empty() ? text : Lumo::I18NMgr::S()->GetCurrentLanguageStr(key);
}

void ScenePanel::OnContinueClick()
{
    if (_closing)
        return;
    // Set before the events go out, so a click arriving while they are handled is ignored.
    _closing = true;
    // Copied first because the log call comes after the panel has been told to close, and then
    // needs no member.
    const int id = _info.id;
    Lumo::EnumEventSystem::S()->Send(Mahjong::GameEvent::PlayNext);
    Lumo::EnumEventSystem::S()->Send(Mahjong::GameEvent::SceneChange);
    CloseSelfPanel();
    EventHelper::LogEvent("Background_Change_Click_Continue", "number", id);
}

} // namespace MainGame
