#include "GameScripts/App/ApplicationMgr.h"

#include "Engine/Core/Application.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Screen.h"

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
    co_yield nullptr;
}

Engine::Routine ApplicationMgr::InitFramework()
{
    co_yield nullptr;
    ShowLogoPanel();
    co_yield nullptr;
}

Engine::Routine ApplicationMgr::InitThirdSDK()
{
    co_yield nullptr;
}

Engine::Routine ApplicationMgr::StartGame()
{
    co_yield nullptr;
}

} // namespace Mahjong
