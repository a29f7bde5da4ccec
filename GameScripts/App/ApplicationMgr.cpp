/*
 * Drives the start-up as coroutine steps, spreading the work over frames so that the screen can
 * update between services. The framework step prepares configuration, resources, texts and
 * storage, then asks for the splash panel. The panel arrives through a callback that fills
 * _logPanel, and the outside-services step waits on that field before it goes on.
 */
#include "GameScripts/App/ApplicationMgr.h"

#include "Engine/Core/Application.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Screen.h"
#include "Engine/Tween/Tweens.h"
#include "GameScripts/DebugMode/DebugGame.h"
#include "GameScripts/Helper/ATTHelper.h"
#include "GameScripts/Helper/AdsHelper.h"
#include "GameScripts/Helper/AudioHelper.h"
#include "GameScripts/Helper/EventHelper.h"
#include "GameScripts/Manager/AppVersionMgr.h"
#include "GameScripts/Manager/FCMMgr.h"
#include "LumoFramework/Scripts/Framework/App/AppConfig.h"
#include "LumoFramework/Scripts/Framework/I18NModule/I18NMgr.h"
#include "LumoFramework/Scripts/Framework/ResModule/ResMgr.h"
#include "LumoFramework/Scripts/Framework/ThreadModule/ThreadMgr.h"
#include "LumoFramework/Scripts/Framework/UIModule/UIMgr.h"
#include "NativeBridges/MMKV/MMKV.h"
#include "SdkAdapter/EventReports/EventReportMgr.h"
#include "SdkAdapter/Firebase/FirebaseMgr.h"
#include "SdkAdapter/RemoteConfig/RemoteConfigMgr.h"

namespace Mahjong
{

// Nothing here guards against a second call, so call it once per run.
void ApplicationMgr::Init()
{
    StartCoroutine(StartApp());
}

void ApplicationMgr::ShowLogoPanel()
{
    // The callback may run after this manager is gone; the Ref then tests false and the write is
    // skipped. The cast gives null for another panel type, which leaves the services step waiting.
    Engine::Ref<ApplicationMgr> self(this);
    Lumo::UIMgr::S()->OpenPanel<MainGame::LogoPanel>(
        [self](Lumo::AbstractPanel* panel)
        {
            if (self)
                self->_logPanel = dynamic_cast<MainGame::LogoPanel*>(panel);
        });
}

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
    // The configuration comes first because later steps read it, such as the debug-tool switch
    // tested by CreateIfEnabled.
    Lumo::AppConfig::S()->InitAppConfig();
    Lumo::ResMgr::S()->Init();
    Lumo::I18NMgr::S()->Init();
    Kelvo::MMKV::MMKV::Init();
    co_yield nullptr;
    AppVersionMgr::S()->Init();
    // Yielding the returned routine holds this step until reporting is set up, so the app-open
    // event below is logged after it.
    co_yield EventReportMgr::S()->Init(EventReportMgr::kConfigFile);
    EventHelper::LogAppOpen();
    AppVersionMgr::S()->InitAbTest();
    ShowLogoPanel();
    MainGame::DebugGame::CreateIfEnabled();
    co_yield nullptr;
}

Engine::Routine ApplicationMgr::InitThirdSDK()
{
    // There is no timeout: no service below starts until the splash callback has stored a panel.
    co_yield Engine::WaitUntil{[this] { return bool(_logPanel); }};
    co_yield nullptr;
    co_yield Engine::WaitForSeconds{0.1f};
    FirebaseMgr::S()->Init();
    co_yield nullptr;
    ATTHelper::S();
    co_yield nullptr;
    Engine::Tweens::Init();
    co_yield nullptr;
    AdsHelper::S()->Init();
    co_yield nullptr;
    // Tested again because several frames have passed since the wait, and the panel may have been
    // destroyed meanwhile.
    if (_logPanel)
        _logPanel->DoInit();
    co_yield nullptr;
    FCMMgr::S()->Init();
    co_yield nullptr;
    RemoteConfigMgr::S()->Init();
    co_yield nullptr;
    Kelvo::MMKV::MMKV::SetLogLevel(Kelvo::MMKV::LogLevel::LevelNone);
}

Engine::Routine ApplicationMgr::StartGame()
{
    // A single empty frame; this step adds no work of its own to the sequence.
    co_yield nullptr;
}

void ApplicationMgr::OnApplicationPause(bool paused)
{
    if (!paused)
        AudioHelper::S()->PlayBGM();
}

} // namespace Mahjong
