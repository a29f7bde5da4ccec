/*
 * Each path looks up a scene record, stores it in `_info` and calls Show, which loads the texture.
 * The level comes from the caller in UpdateSceneWithLevel and from LevelMgr in Start and
 * OnSceneChange.
 */
#include "GameScripts/UIModule/Components/Widgets/SceneBackground.h"

#include "Engine/Core/GameObject.h"
#include "GameScripts/App/GameEvent.h"
#include "GameScripts/Manager/ConfigMgr.h"
#include "GameScripts/Manager/LevelMgr.h"
#include "GameScripts/Manager/SceneMgr.h"
#include "LumoFramework/Scripts/Framework/EventModule/EnumEventSystem.h"

namespace MainGame
{

void SceneBackground::Awake()
{
    _image = gameObject()->GetComponent<Engine::RawImage>();
}

void SceneBackground::Start()
{
    // A scene already set through UpdateSceneWithLevel is kept instead of being replaced by the
    // current level's.
    if (!_info)
        _info = ConfigMgr::S()->GetSceneInfo(Manager::LevelMgr::S()->Level());
    Show();
}

void SceneBackground::OnEnable()
{
    Lumo::EnumEventSystem::S()->Register(Mahjong::GameEvent::SceneChange,
                                         Lumo::OnEvent::Bind(this, &SceneBackground::OnSceneChange));
}

void SceneBackground::OnDisable()
{
    Lumo::EnumEventSystem::S()->UnRegister(Mahjong::GameEvent::SceneChange,
                                           Lumo::OnEvent::Bind(this, &SceneBackground::OnSceneChange));
}

void SceneBackground::UpdateSceneWithLevel(int level)
{
    _info = ConfigMgr::S()->GetSceneInfo(level);
    Show();
}

void SceneBackground::Show()
{
    // Covers a call made before Awake has found the image; `_info` is kept, and Start shows it
    // later.
    if (!_image || !_info)
        return;
    _image->SetTexture(SceneMgr::S()->LoadSceneImage(_info->sc).Get());
}

void SceneBackground::OnSceneChange(int key, const Engine::Args& args)
{
    (void)key;
    (void)args;
    _info = ConfigMgr::S()->GetSceneInfo(Manager::LevelMgr::S()->Level());
    Show();
}

} // namespace MainGame
