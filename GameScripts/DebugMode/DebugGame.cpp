/*
 * Puts the debug tools into the scene on request and keeps a running average of the frame time for
 * display. Creation and waking both test the same configuration switch, so a DebugGame placed in a
 * scene by other means also hides its tools when the switch is off.
 */
#include "GameScripts/DebugMode/DebugGame.h"

#include "Engine/Core/Object.h"
#include "Engine/Core/Time.h"
#include "Engine/Resources/AssetType.h"
#include "LumoFramework/Scripts/Framework/App/AppConfig.h"
#include "LumoFramework/Scripts/Framework/DebugModule/Log.h"
#include "LumoFramework/Scripts/Framework/ResModule/ResHolder.h"
#include "LumoFramework/Scripts/Framework/ResModule/ResLoader.h"

#include <cmath>

namespace MainGame
{

// Needs a time above zero, which Update checks first. A frame time of 0.0167 s gives 59.88, shown
// as 60.
std::string DebugGame::FpsText(float deltaTime)
{
    return "FPS: " + std::to_string(std::lround(1.0f / deltaTime));
}

void DebugGame::CreateIfEnabled()
{
    if (Lumo::AppConfig::S()->debugToolMode != Lumo::AppConfig::DebugTool_MODE::Open)
        return;
    // The holder keeps the template (and the atlases it names) for the run.
    Lumo::ResHolder::S()->AddRes(TemplateName);
    // The loader is local and goes away on return, which is why the holder above must keep the
    // resource.
    const std::shared_ptr<Lumo::ResLoader> loader = Lumo::ResLoader::Allocate(TemplateName);
    Engine::Object* asset = loader->LoadSync(TemplateName);
    auto* prefab =
        static_cast<Engine::GameObject*>(asset ? Engine::AssetType::Of<Engine::GameObject>().convert(asset) : nullptr);
    if (!prefab)
    {
        Lumo::Log::e(std::string("[DebugGame] no template ") + TemplateName);
        return;
    }
    Engine::GameObject* tools = Engine::Object::Instantiate(prefab);
    tools->SetName(TemplateName);
    Engine::Object::DontDestroyOnLoad(tools);
}

void DebugGame::Awake()
{
    // Read once here; changing the switch later does not affect this object.
    _debugMode = Lumo::AppConfig::S()->debugToolMode == Lumo::AppConfig::DebugTool_MODE::Open;
    if (tools)
        tools->SetActive(_debugMode);
}

void DebugGame::Update()
{
    if (!_debugMode)
        return;
    // Each frame moves the average a tenth of the way to the new time, unaffected by time scaling.
    // It starts at 0, so with steady 0.02 s frames it goes 0.002, 0.0038 and on towards 0.02; the
    // first readings are therefore high.
    _deltaTime += (Engine::Time::unscaledDeltaTime() - _deltaTime) * 0.1f;
    if (FPS && _deltaTime > 0)
        FPS->SetText(FpsText(_deltaTime));
}

} // namespace MainGame
