// The desktop executable: reads the command line, points the engine at its folders, registers and loads the first
// scene, then hands the frame loop to a host. The windowed host is not built yet, so every run is headless.
#include "Engine/Core/Application.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Host/HeadlessHost.h"

#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace
{

constexpr const char* kFirstScene = "Main";

struct CommandLine
{
    bool headless = false;
    int frames = -1;
    std::string dataDir;
    std::string packageDir;
    std::string screenshot; // accepted for the windowed host; unused headless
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
    if (!cmd.dataDir.empty())
        Engine::Application::SetPersistentDataPath(cmd.dataDir);
    if (!cmd.packageDir.empty())
        Engine::Application::SetPackagePath(cmd.packageDir);
    Engine::Debug::SetLogFile(Engine::Application::persistentDataPath() + "/player.log");
}

void StartFirstScene()
{
    Engine::SceneManager::RegisterScene(kFirstScene, [] {});
    Engine::SceneManager::LoadScene(kFirstScene);
}

int RunHost(const CommandLine& cmd)
{
    if (!cmd.headless)
        Engine::Debug::Log("No windowed host in this build yet; running headless.");
    Engine::HeadlessHost host({cmd.frames, 0.0f});
    int frames = host.Run();
    Engine::Debug::Log("Ran " + std::to_string(frames) + " frames.");
    return 0;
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
