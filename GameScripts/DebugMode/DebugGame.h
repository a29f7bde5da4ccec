#pragma once
// The debug tools' root: shows its tools (the frame-rate text and the floating button) only when the configuration
// asset's debug-tool switch was on when it started, and then writes the smoothed frame rate every frame.
#include "Engine/Core/GameObject.h"
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Reflection/Reflect.h"
#include "LumoFramework/Scripts/Framework/I18NModule/MyTMP.h"

#include <string>

namespace MainGame
{

class DebugGame : public Engine::MonoBehaviour
{
    ENGINE_COMPONENT(DebugGame, tools, FPS)

public:
    static constexpr const char* TemplateName = "DebugGame";

    Engine::Ref<Engine::GameObject> tools;
    Engine::Ref<Lumo::MyTMP> FPS;

    // "FPS: " and the whole frames per second of a smoothed frame time.
    static std::string FpsText(float deltaTime);
    // Puts the tools template into the scene when the switch is on; nothing otherwise.
    static void CreateIfEnabled();

    bool debugMode() const { return _debugMode; }
    float deltaTime() const { return _deltaTime; }

protected:
    void Awake() override;
    void Update() override;

private:
    float _deltaTime = 0;
    bool _debugMode = false;
};

} // namespace MainGame
