/*
 * Builds the first scene in code instead of loading it from an asset. Load hands Build to the
 * scene manager as the scene's builder, so the objects are made through that registration.
 */
#include "GameScripts/App/FirstScene.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/RectTransform.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasScaler.h"
#include "Engine/UI/Image.h"
#include "GameScripts/App/AppLoader.h"
#include "GameScripts/UIModule/Components/Widgets/Holder.h"

namespace Mahjong
{

void FirstScene::Build()
{
    using namespace Engine;
    GameObject::Create("Loader")->AddComponent<AppLoader>();
    // The true argument asks for a RectTransform, which the static_cast on the background below
    // relies on.
    GameObject* root = GameObject::Create("Placeholder", nullptr, true);
    root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>();
    root->AddComponent<MainGame::Holder>();
    GameObject* background = GameObject::Create("Background", root->transform(), true);
    auto* rect = static_cast<RectTransform*>(background->transform());
    // Anchors at opposite corners with a zero size delta stretch the background over its parent: a
    // 1080 by 1920 parent gives a 1080 by 1920 rectangle.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    background->AddComponent<Image>()->SetColor(Color::FromBytes(8, 40, 33));
}

void FirstScene::Load()
{
    Engine::SceneManager::RegisterScene(Name, &FirstScene::Build);
    Engine::SceneManager::LoadScene(Name);
}

} // namespace Mahjong
