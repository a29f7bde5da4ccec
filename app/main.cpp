// The desktop executable: reads the command line, points the engine at its folders, registers and loads the first
// scene, then hands the frame loop to a host: the window, or headless with --headless or when no window opens.
#include "Engine/Audio/AudioDevice.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/Screen.h"
#include "Engine/Host/DesktopHost.h"
#include "Engine/Host/HeadlessHost.h"
#include "Engine/Reflection/EngineComponents.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/SdlRenderer.h"
#include "Engine/Tasks/TaskScheduler.h"
#include "GameScripts/App/FirstScene.h"
#include "GameScripts/UIModule/GameComponents.h"
#include "LumoFramework/Scripts/Framework/I18NModule/I18NComponents.h"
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

constexpr const char* kWindowTitle = "Mahjong";
constexpr const char* kDataFolderName = "mahjong";

// Empty text means that an option was not given, which is why Parse refuses empty values for the
// path options.
struct CommandLine
{
    bool headless = false;
    // -1 means no count was given; Parse rejects negative input, so it cannot come from the user.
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

// Returns nothing on an unknown option or a missing or bad value, and main then prints the usage.
// A repeated option keeps its last value.
std::optional<CommandLine> Parse(int argc, char** argv)
{
    CommandLine cmd;
    for (int i = 1; i < argc; ++i)
    {
        std::string_view arg = argv[i];
        // Advances the loop's own index, so the value is not read again as an option. It takes the
        // next argument whatever it looks like: in "--frames --headless" the second word is taken
        // as the count and fails to parse.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (arg == "--headless")
            cmd.headless = true;
        else if (arg == "--frames")
        {
            const char* v = value();
            std::string_view text = v ? v : "";
            // The whole text must be a number: "12" and "0" pass, while "12x" stops before the end
            // and is refused. A number too large for int fails through ec.
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), cmd.frames);
            if (text.empty() || ec != std::errc() || end != text.data() + text.size() || cmd.frames < 0)
                return std::nullopt;
        }
        else if (arg == "--data-dir" || arg == "--package-dir" || arg == "--screenshot")
        {
            // The chained conditional below picks the field itself, not a copy, so the assignment
            // writes into cmd.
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
    // The folder name and path overrides come first because the log path below is derived from
    // persistentDataPath(). The component registrations must be done before main loads the first
    // scene.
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

// `opened` tells the caller whether the return value counts: when it is false, the 0 is not an
// exit code and RunHost goes on to the headless run.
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
    // Stays null when no screenshot was asked for, and the run then has no renderer set here. It
    // is declared ahead of the host, so it outlives it.
    std::unique_ptr<Engine::Render::SdlRenderer> offscreen;
    if (!cmd.screenshot.empty())
    {
        offscreen = Engine::Render::SdlRenderer::CreateOffscreen(Engine::Screen::width(), Engine::Screen::height());
        // Without a renderer the screenshot cannot be made, so the run ends with code 1 before the
        // first frame.
        if (!offscreen)
            return 1;
        Engine::Render::Graphics::SetRenderer(offscreen.get());
    }
    Engine::HeadlessHost host({cmd.frames, 0.0f});
    int frames = host.Run();
    Engine::Debug::Log("Ran " + std::to_string(frames) + " frames.");
    if (!offscreen)
        return 0;
    // Graphics holds a plain pointer, so it is cleared before the renderer is destroyed on return.
    // The pixels are then read from the renderer directly, after the last frame.
    Engine::Render::Graphics::SetRenderer(nullptr);
    return offscreen->ReadPixels().SavePng(cmd.screenshot) ? 0 : 1;
}

int RunHost(const CommandLine& cmd)
{
    if (!cmd.headless)
    {
        bool opened = false;
        // RunWindowed's host is destroyed before this returns, so a failed window host is gone
        // when the headless one starts.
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
        // Exit code 2 marks a bad command line; 1 comes from a failed screenshot and 0 from a
        // normal run.
        return 2;
    }
    Configure(*cmd);
    Mahjong::FirstScene::Load();
    int code = RunHost(*cmd);
    // Done after the host returns, so the "Ran N frames." line still goes to player.log.
    Engine::Debug::SetLogFile("");
    return code;
}
