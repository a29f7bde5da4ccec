#pragma once
// Where files live: the writable data folder and its sub-folders, the read-only package folder, the asset-bundle
// folders, and small path-text operations. Folder texts end with a separator.
//
// Decisions:
// - The five folder texts are cached on first use under a lock and cleared by World::Reset (tests change the data
//   folder between cases); a folder created on first use is not re-created later in the run.
// - The application data folder of GetResourcePath is the package folder, which holds the built-in Resources/.
// - A "/" is appended to the engine's folders only when they do not already end with one.
// - The marker cuts (GetAssetsRelatedPath and its siblings) return the path unchanged when the marker is absent.
// - Folder searches list entries in the file system's order; folders that cannot be listed are skipped. Our
//   platforms have no "System" folder attribute, so no folder is skipped for it.
#include <string>
#include <vector>

namespace Lumo
{

class PathHelper
{
public:
    static constexpr const char* kExportBundles = "export_bundles/";

    static std::string persistentDataPath();
    static std::string streamingAssetsPath();
    static std::string persistentDataPath4Res();
    static std::string persistentDownloadCachePath();
    static std::string persistentDataPath4Photo();

    // persistentDataPath + subFolder, created when missing (on every call).
    static std::string GetPersistentPath(const std::string& subFolder);
    static std::string GetResPathInPersistentOrStream(const std::string& relativePath);
    static std::string AssetsBundleName2Path(const std::string& name);
    static std::string AssetBundleName2PersistPath(const std::string& name);
    static std::string AssetsBundlePath2Name(const std::string& absPath);

    static void GetFileInFolder(const std::string& dirName, const std::string& fileName,
                                std::vector<std::string>* outResult);
    static void GetFolderInFolder(const std::string& dirName, const std::string& fileName,
                                  std::vector<std::string>* outResult);

    static std::string FileNameWithoutSuffix(const std::string& name);
    static std::string PathLastFolderName(const std::string& fullPath);
    static std::string PathFixSplash(const std::string& path);
    static std::string GetParentDir(const std::string& dir, int floor);
    static std::string GetFolderPath(const std::string& filePath);
    static std::string GetResourcePath();
    static std::string GetAssetsRelatedPath(const std::string& path);
    static std::string GetResourcesRelatedPath(const std::string& path);
    static std::string GetStreamingAssetsRelatedPath(const std::string& path);
};

} // namespace Lumo
