/*
 * Runs the splash as two detached tasks: a timer started on opening and an initialisation chain
 * started by DoInit. Both finish by calling ToNextPanel, which uses _chainEnded and _toNext to let
 * exactly one call through. The level manager is initialised first in the chain, so its level can
 * be read when the next screen is chosen.
 */
#include "GameScripts/UIModule/UIPanels/Main/LogoPanel/LogoPanel.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Resources/AssetType.h"
#include "Engine/Tasks/Tasks.h"
#include "GameScripts/App/GameEvent.h"
#include "GameScripts/Helper/EventHelper.h"
#include "GameScripts/Helper/PanelHelper.h"
#include "GameScripts/Helper/VibrateHelper.h"
#include "GameScripts/Manager/ConfigMgr.h"
#include "GameScripts/Manager/LevelMgr.h"
#include "GameScripts/Manager/SceneMgr.h"
#include "GameScripts/UIModule/UIPanels/Main/GamePanel/GamePanel.h"
#include "GameScripts/UIModule/UIPanels/UIBind.h"
#include "LumoFramework/Scripts/Framework/EventModule/EnumEventSystem.h"
#include "LumoFramework/Scripts/Framework/ObjectPoolModule/GameObjectPoolMgr.h"
#include "LumoFramework/Scripts/Framework/ResModule/ResHolder.h"
#include "LumoFramework/Scripts/Framework/ResModule/ResLoader.h"
#include "LumoFramework/Scripts/Framework/UIModule/UIMgr.h"
#include "Notification/Scripts/NotificationMgr.h"

namespace MainGame
{

void LogoPanel::AutoUIInit()
{
    Lumo::AbstractPanel::AutoUIInit();
    Background_Image = BindChild<Engine::RawImage>(*this, "+Background");
    Background_SafeBackground = BindChild<SafeBackground>(*this, "+Background");
}

void LogoPanel::OnPanelOpen(const Engine::Args& args)
{
    Lumo::AbstractPanel::OnPanelOpen(args);
    DelayToNextPanel().Forget();
    Lumo::EnumEventSystem::S()->Send(Mahjong::GameEvent::RemoveHolder);
    EventHelper::LogEvent("Loading_Page_Show");
}

void LogoPanel::DoInit()
{
    _initStarted = true;
    InitOthers().Forget();
}

Engine::Task<> LogoPanel::DelayToNextPanel()
{
    co_await Engine::Tasks::Delay(NextPanelDelay);
    ToNextPanel().Forget();
}

// The waits between steps spread the work over several frames, so the splash can keep drawing.
// ConfigMgr's Init is itself awaited, so the pool and everything after it start only once it has
// finished.
Engine::Task<> LogoPanel::InitOthers()
{
    co_await Engine::Tasks::NextFrame();
    Manager::LevelMgr::S()->Init();
    co_await Engine::Tasks::NextFrame();
    co_await ConfigMgr::S()->Init();
    co_await Engine::Tasks::NextFrame();
    InitMahjongPool();
    co_await Engine::Tasks::NextFrame();
    Kelvo::Notification::NotificationMgr::S()->Init();
    co_await Engine::Tasks::NextFrame();
    SceneMgr::S()->Init();
    co_await Engine::Tasks::NextFrame();
    VibrateHelper::Init();
    // Set before the call below, which would otherwise return without opening anything.
    _chainEnded = true;
    ToNextPanel().Forget();
}

void LogoPanel::InitMahjongPool()
{
    // The template stays loaded for the run: the holder keeps it after this screen and its loader are gone.
    Lumo::ResHolder::S()->AddRes("MahjongItem");
    // Kept in a member so that the loader outlives this function.
    _poolLoader = Lumo::ResLoader::Allocate("MahjongItem");
    Engine::Object* asset = _poolLoader->LoadSync("MahjongItem");
    // The loaded asset has a general type and is converted to a GameObject first. A failed load
    // skips the conversion and passes a null prefab on to AddPool.
    auto* prefab =
        static_cast<Engine::GameObject*>(asset ? Engine::AssetType::Of<Engine::GameObject>().convert(asset) : nullptr);
    Lumo::GameObjectPoolMgr::S()->AddPool("MahjongPool", prefab, 300, 10);
}

Engine::Task<> LogoPanel::ToNextPanel()
{
    // If the chain ends at 1 s, its call moves on and the timer's call at 1.5 s stops at _toNext.
    // If it ends at 2 s, the timer's call stops at _chainEnded and the chain's own call moves on.
    if (_toNext || !_chainEnded)
        co_return;
    _toNext = true;
    if (Manager::LevelMgr::S()->Level() == 1)
        Lumo::UIMgr::S()->OpenPanel<GamePanel>();
    else
        PanelHelper::ShowHomePanel(false);
    co_await Engine::Tasks::Delay(CloseDelay);
    CloseSelfPanel();
}

} // namespace MainGame
