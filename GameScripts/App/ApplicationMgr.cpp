#include "GameScripts/App/ApplicationMgr.h"

#include "Engine/Core/Application.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Screen.h"
#include "GameScripts/Helper/EventHelper.h"
#include "GameScripts/Manager/FCMMgr.h"
#include "LumoFramework/Scripts/Framework/App/AppConfig.h"
#include "LumoFramework/Scripts/Framework/ResModule/ResMgr.h"
#include "LumoFramework/Scripts/Framework/ThreadModule/ThreadMgr.h"
#include "SdkAdapter/EventReports/EventReportMgr.h"
#include "SdkAdapter/Firebase/FirebaseMgr.h"

namespace Mahjong
{

void ApplicationMgr::Init()
{
    StartCoroutine(StartApp());
}

void ApplicationMgr::ShowLogoPanel() {}

Engine::Routine ApplicationMgr::InitAppEnvironment()
{
    Engine::Application::SetTargetFrameRate(60);
    Engine::Screen::SetSleepTimeout(Engine::SleepTimeout::NeverSleep);
    Engine::Input::SetMultiTouchEnabled(true);
    // Service threads post to the main-thread queue from their first callback on; it must exist by then.
    Lumo::ThreadMgr::S();
    co_yield nullptr;
}

Engine::Routine ApplicationMgr::InitFramework()
{
    Lumo::AppConfig::S()->InitAppConfig();
    Lumo::ResMgr::S()->Init();
    co_yield nullptr;
    co_yield EventReportMgr::S()->Init(EventReportMgr::kConfigFile);
    EventHelper::LogAppOpen();
    ShowLogoPanel();
    co_yield nullptr;
}

Engine::Routine ApplicationMgr::InitThirdSDK()
{
    co_yield nullptr;
    FirebaseMgr::S()->Init();
    co_yield nullptr;
    FCMMgr::S()->Init();
    co_yield nullptr;
}

Engine::Routine ApplicationMgr::StartGame()
{
    co_yield nullptr;
}

} // namespace Mahjong
