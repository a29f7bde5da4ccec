/*
 * Answers where the game's data and package live, and holds the version, the quit request and
 * their reset. The path getters build a default the first time they find an empty string and then
 * keep it, so later changes to the environment or the folder name do not move a path already read.
 * The path and version getters return references into one shared record, which the setters
 * overwrite in place.
 */
#include "Engine/Core/Application.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/Player.h"

#include <SDL.h>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace Engine
{

namespace
{

// An empty string means "not decided yet"; the getters test for that, so setting a path to empty
// brings its default back.
struct Paths
{
    std::string dataFolderName;
    std::string data;
    bool dataCreated = false;
    std::string package;
    std::string version = "1.0.0";
};

Paths& P()
{
    static Paths paths;
    return paths;
}

// The executable's file name, or "player" when it cannot be read.
std::string DefaultDataFolderName()
{
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec || exe.filename().empty() ? "player" : exe.filename().string();
}

std::string DefaultDataPath()
{
    Paths& p = P();
    if (p.dataFolderName.empty())
        p.dataFolderName = DefaultDataFolderName();
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A variable that is set but empty counts as unset. With XDG_DATA_HOME=/x and folder "game"
    // the result is /x/game; with neither variable it is ./.local/share/game, relative to the
    // working directory.
    if (xdg && *xdg)
        return std::string(xdg) + "/" + p.dataFolderName;
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/" + p.dataFolderName;
}

std::string DefaultPackagePath()
{
    const char* env = std::getenv("MAHJONG_PACKAGE_DIR");
    if (env && *env)
        return env;
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return "package";
    return (exe.parent_path() / "package").string();
}

} // namespace

const std::string& Application::persistentDataPath()
{
    Paths& p = P();
    if (p.data.empty())
        p.data = DefaultDataPath();
    if (!p.dataCreated)
    {
        // The error_code overload reports failure without throwing, and the flag is set either
        // way, so creation is tried once per configured path.
        std::error_code ec;
        std::filesystem::create_directories(p.data, ec);
        p.dataCreated = true;
    }
    return p.data;
}

void Application::SetPersistentDataPath(const std::string& path)
{
    P().data = path;
    // A new path needs its own folder, so the next read creates it.
    P().dataCreated = false;
}

void Application::SetDataFolderName(const std::string& name)
{
    P().dataFolderName = name;
}

const std::string& Application::packagePath()
{
    Paths& p = P();
    if (p.package.empty())
        p.package = DefaultPackagePath();
    return p.package;
}

void Application::SetPackagePath(const std::string& path)
{
    P().package = path;
}

const std::string& Application::version()
{
    return P().version;
}

void Application::SetVersion(std::string version)
{
    P().version = std::move(version);
}

void Application::OpenURL(const std::string& url)
{
    Debug::Log("[Application] OpenURL " + url);
    if (!s_IsBatchMode && SDL_OpenURL(url.c_str()) != 0)
        Debug::LogWarning(std::string("[Application] OpenURL failed: ") + SDL_GetError());
}

void Application::Quit()
{
    // Repeated calls collapse into one posted quit, until Reset clears both flags.
    if (s_QuitRequested || s_IsQuitting)
        return;
    s_QuitRequested = true;
    Player::PostQuit();
}

void Application::Reset()
{
    s_TargetFrameRate = -1;
    s_Platform = RuntimePlatform::Android;
    s_Reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    s_IsQuitting = false;
    s_QuitRequested = false;
    // Only the version is put back; assigning a fresh Paths would lose the host's configured
    // folders.
    P().version = "1.0.0";
}

} // namespace Engine
