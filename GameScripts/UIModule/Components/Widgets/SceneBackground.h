#pragma once
// The scene picture of the current level behind a screen; it follows scene changes (GameEvent SceneChange) while
// enabled.
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Events/Args.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/RawImage.h"
#include "GameScripts/Model/SceneInfo.h"

#include <optional>

namespace MainGame
{

class SceneBackground : public Engine::MonoBehaviour
{
    ENGINE_COMPONENT(SceneBackground)

public:
    // The scene of `level`, shown at once.
    void UpdateSceneWithLevel(int level);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Show();
    void OnSceneChange(int key, const Engine::Args& args);

    Engine::Ref<Engine::RawImage> _image;
    std::optional<SceneInfo> _info;
};

} // namespace MainGame
