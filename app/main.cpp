// The desktop executable: reads the command line, points the engine at its folders, registers and loads the first
// scene, then hands the frame loop to a host: the window, or headless with --headless or when no window opens.
#include "Engine/Audio/AudioDevice.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Screen.h"
#include "Engine/Host/DesktopHost.h"
#include "Engine/Host/HeadlessHost.h"
#include "Engine/Reflection/EngineComponents.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/SdlRenderer.h"
#include "Engine/Tasks/TaskScheduler.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasScaler.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/GraphicRaycaster.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "GameScripts/App/AppLoader.h"
#include "GameScripts/UIModule/GameComponents.h"
#include "LumoFramework/Scripts/Framework/AudioModule/AudioMgr.h"
#include "LumoFramework/Scripts/Framework/I18NModule/I18NComponents.h"
#include "LumoFramework/Scripts/Framework/ResModule/ResMgr.h"
#include "LumoFramework/Scripts/Framework/UIModule/UIModuleComponents.h"
#include "Sdk/Android/AndroidClasses.h"

#include <charconv>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace
{

constexpr const char* kFirstScene = "Main";
constexpr const char* kWindowTitle = "Mahjong";
constexpr const char* kDataFolderName = "mahjong";

struct CommandLine
{
    bool headless = false;
    int frames = -1;
    std::string dataDir;
    std::string packageDir;
    std::string screenshot; // the last frame, as PNG
};

void PrintUsage()
{
    std::fprintf(stderr, "usage: mahjong [--headless] [--frames N] [--data-dir DIR] [--package-dir DIR] "
                         "[--screenshot FILE]\n");
}

std::optional<CommandLine> Parse(int argc, char** argv)
{
    CommandLine cmd;
    for (int i = 1; i < argc; ++i)
    {
        std::string_view arg = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (arg == "--headless")
            cmd.headless = true;
        else if (arg == "--frames")
        {
            const char* v = value();
            std::string_view text = v ? v : "";
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), cmd.frames);
            if (text.empty() || ec != std::errc() || end != text.data() + text.size() || cmd.frames < 0)
                return std::nullopt;
        }
        else if (arg == "--data-dir" || arg == "--package-dir" || arg == "--screenshot")
        {
            const char* v = value();
            if (!v || !*v)
                return std::nullopt;
            (arg == "--data-dir" ? cmd.dataDir : arg == "--package-dir" ? cmd.packageDir : cmd.screenshot) = v;
        }
        else
            return std::nullopt;
    }
    return cmd;
}

void Configure(const CommandLine& cmd)
{
    Engine::Application::SetDataFolderName(kDataFolderName);
    if (!cmd.dataDir.empty())
        Engine::Application::SetPersistentDataPath(cmd.dataDir);
    if (!cmd.packageDir.empty())
        Engine::Application::SetPackagePath(cmd.packageDir);
    Engine::Debug::SetLogFile(Engine::Application::persistentDataPath() + "/player.log");
    Engine::RegisterEngineComponents();
    Lumo::RegisterUIModuleComponents();
    Lumo::RegisterI18NComponents();
    MainGame::RegisterGameComponents();
    // Service threads may post to the main thread before any task runs there.
    Engine::TaskScheduler::Install();
    Sdk::RegisterAndroidClasses();
}

Engine::RectTransform* Rect(Engine::GameObject* go, Engine::Vector2 anchor, Engine::Vector2 position,
                            Engine::Vector2 size)
{
    auto* rect = dynamic_cast<Engine::RectTransform*>(go->transform());
    rect->SetAnchorMin(anchor);
    rect->SetAnchorMax(anchor);
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return rect;
}

// Until the game's own first scene takes over: a button that changes colour and label and plays a sound with every
// click. The loader starts the game's start-up sequence (its services run, the analytics stand-ins record), which
// reads the bundle table a frame later; the scene reads it at once so the audio manager finds its clips.
void BuildTestScene()
{
    using namespace Engine;
    Lumo::ResMgr::S()->Init();
    GameObject::Create("Loader")->AddComponent<Mahjong::AppLoader>();
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    GameObject* root = GameObject::Create("Canvas", nullptr, true);
    root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>();
    root->AddComponent<GraphicRaycaster>();
    GameObject* background = GameObject::Create("Background", root->transform(), true);
    Rect(background, {0.5f, 0.5f}, {0, 0}, {1080, 1920});
    background->AddComponent<Image>()->SetColor(Color::FromBytes(24, 58, 44));
    GameObject* title = GameObject::Create("Title", root->transform(), true);
    Rect(title, {0.5f, 0.75f}, {0, 0}, {1000, 240});
    auto* titleText = title->AddComponent<Text>();
    titleText->SetText("Mahjong");
    titleText->SetFontSize(120);
    titleText->SetAlignment(TextAnchor::MiddleCenter);
    GameObject* buttonObject = GameObject::Create("Button", root->transform(), true);
    Rect(buttonObject, {0.5f, 0.5f}, {0, 0}, {640, 200});
    auto* face = buttonObject->AddComponent<Image>();
    face->SetColor(Color::FromBytes(232, 190, 74));
    auto* button = buttonObject->AddComponent<Button>();
    GameObject* labelObject = GameObject::Create("Label", buttonObject->transform(), true);
    Rect(labelObject, {0.5f, 0.5f}, {0, 0}, {640, 200});
    auto* label = labelObject->AddComponent<Text>();
    label->SetText("Click me");
    label->SetFontSize(64);
    label->SetColor(Color::black());
    label->SetAlignment(TextAnchor::MiddleCenter);
    label->SetRaycastTarget(false);
    auto clicks = std::make_shared<int>(0);
    Ref<Image> faceRef(face);
    Ref<Text> labelRef(label);
    button->onClick() += [clicks, faceRef, labelRef]
    {
        Lumo::AudioMgr::S()->PlaySoundShoot("button", 1);
        static const Color colors[] = {Color::FromBytes(232, 190, 74), Color::FromBytes(86, 180, 233),
                                       Color::FromBytes(204, 121, 167), Color::FromBytes(120, 200, 120)};
        ++*clicks;
        faceRef->SetColor(colors[*clicks % 4]);
        labelRef->SetText("Clicked " + std::to_string(*clicks) + (*clicks == 1 ? " time" : " times"));
    };
}

void StartFirstScene()
{
    Engine::SceneManager::RegisterScene(kFirstScene, &BuildTestScene);
    Engine::SceneManager::LoadScene(kFirstScene);
}

int RunWindowed(const CommandLine& cmd, bool& opened)
{
    Engine::DesktopHost host({.frames = cmd.frames, .screenshot = cmd.screenshot, .title = kWindowTitle});
    opened = host.Open();
    if (!opened)
        return 0;
    // Headless runs keep the null backend, which keeps time without a sound card.
    Engine::AudioDevice::Open();
    int frames = host.Run();
    Engine::Debug::Log("Ran " + std::to_string(frames) + " frames.");
    return host.screenshotFailed() ? 1 : 0;
}

// Headless screenshots draw into an offscreen renderer of the screen's size.
int RunHeadless(const CommandLine& cmd)
{
    std::unique_ptr<Engine::Render::SdlRenderer> offscreen;
    if (!cmd.screenshot.empty())
    {
        offscreen = Engine::Render::SdlRenderer::CreateOffscreen(Engine::Screen::width(), Engine::Screen::height());
        if (!offscreen)
            return 1;
        Engine::Render::Graphics::SetRenderer(offscreen.get());
    }
    Engine::HeadlessHost host({cmd.frames, 0.0f});
    int frames = host.Run();
    Engine::Debug::Log("Ran " + std::to_string(frames) + " frames.");
    if (!offscreen)
        return 0;
    Engine::Render::Graphics::SetRenderer(nullptr);
    return offscreen->ReadPixels().SavePng(cmd.screenshot) ? 0 : 1;
}

int RunHost(const CommandLine& cmd)
{
    if (!cmd.headless)
    {
        bool opened = false;
        int code = RunWindowed(cmd, opened);
        if (opened)
            return code;
        Engine::Debug::LogWarning("No window could be opened; running headless.");
    }
    return RunHeadless(cmd);
}

} // namespace

int main(int argc, char** argv)
{
    std::optional<CommandLine> cmd = Parse(argc, argv);
    if (!cmd)
    {
        PrintUsage();
        return 2;
    }
    Configure(*cmd);
    StartFirstScene();
    int code = RunHost(*cmd);
    Engine::Debug::SetLogFile("");
    return code;
}
