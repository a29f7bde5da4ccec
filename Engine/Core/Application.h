#pragma once
// Process-wide application facts. Paths are configuration, set once by the host from the command line, and survive
// World::Reset; the rest (quit state, frame rate, platform, reachability, version) is reset with the world.
// persistentDataPath: --data-dir, else "$XDG_DATA_HOME/<data folder>", else "~/.local/share/<data folder>"; created on
// first use. The executable names the data folder (SetDataFolderName, before the path is first read); without a
// name it is the executable's file name.
// packagePath (== streamingAssetsPath): --package-dir, else $MAHJONG_PACKAGE_DIR, else "package" next to the
// executable. The desktop build reports RuntimePlatform::Android by default, since the game's platform branches
// are the phone's; tests set other values.
#include <string>

namespace Engine
{

enum class RuntimePlatform
{
    Android,
    LinuxPlayer,
    LinuxEditor,
};

enum class NetworkReachability
{
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork,
};

class Application
{
public:
    static const std::string& persistentDataPath();
    static void SetPersistentDataPath(const std::string& path);
    static void SetDataFolderName(const std::string& name);
    static const std::string& packagePath();
    static void SetPackagePath(const std::string& path);
    static const std::string& streamingAssetsPath() { return packagePath(); }

    static int targetFrameRate() { return s_TargetFrameRate; }
    static void SetTargetFrameRate(int fps) { s_TargetFrameRate = fps; }
    static const std::string& version();
    static void SetVersion(std::string version);
    static RuntimePlatform platform() { return s_Platform; }
    static void SetPlatform(RuntimePlatform platform) { s_Platform = platform; }
    static bool isMobilePlatform() { return s_Platform == RuntimePlatform::Android; }
    static NetworkReachability internetReachability() { return s_Reachability; }
    static void SetInternetReachability(NetworkReachability value) { s_Reachability = value; }
    // No window shows the frames (headless runs and tests); the windowed host clears it once its window opens.
    // Host configuration: survives World::Reset.
    static bool isBatchMode() { return s_IsBatchMode; }
    static void SetBatchMode(bool value) { s_IsBatchMode = value; }

    // Quit() asks the host to stop: OnApplicationQuit runs in the next frame's host-event phase, which sets
    // isQuitting; the host ends after that frame.
    static void Quit();
    // Hands an address to the platform's opener (the desktop's browser while a window shows the game); batch runs
    // only log it. Callers decide which addresses may be opened.
    static void OpenURL(const std::string& url);
    static bool isQuitting() { return s_IsQuitting; }
    static bool quitRequested() { return s_QuitRequested; }
    static void SetQuitting() { s_IsQuitting = true; }

    static void Reset();

private:
    static inline int s_TargetFrameRate = -1;
    static inline RuntimePlatform s_Platform = RuntimePlatform::Android;
    static inline NetworkReachability s_Reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    static inline bool s_IsQuitting = false;
    static inline bool s_QuitRequested = false;
    static inline bool s_IsBatchMode = true;
};

} // namespace Engine
