/*
 * Builds folder paths from the engine's data and package folders, looks files up in them and cuts
 * path texts. The base folders and their fixed sub-folders go through one lock-guarded cache,
 * where a sub-folder's first use asks for the data folder and so fills that entry too. Resource
 * lookups build on these folders and prefer a downloaded copy to the packaged one. The remaining
 * methods work on the given path or search the disk without touching the cache.
 */
#include "LumoFramework/Scripts/Tools/PathHelper.h"

#include "Engine/Core/Application.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/World.h"
#include "LumoFramework/Scripts/Tools/IOHelper.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string_view>

namespace Lumo
{

namespace fs = std::filesystem;

namespace
{

// One mutex guards all the texts. An empty text means "not computed yet", which is why clearing a
// field is enough to have it rebuilt.
struct FolderCache
{
    std::mutex mutex;
    std::string persistentDataPath;
    std::string streamingAssetsPath;
    std::string persistentDataPath4Res;
    std::string persistentDownloadCachePath;
    std::string persistentDataPath4Photo;
};

// A function-local static is created on first use, and the language makes that creation
// thread-safe.
FolderCache& Cache()
{
    static FolderCache cache;
    return cache;
}

void ResetCache()
{
    FolderCache& cache = Cache();
    std::lock_guard lock(cache.mutex);
    cache.persistentDataPath.clear();
    cache.streamingAssetsPath.clear();
    cache.persistentDataPath4Res.clear();
    cache.persistentDownloadCachePath.clear();
    cache.persistentDataPath4Photo.clear();
}

// An empty path becomes "/".
std::string WithSlash(std::string path)
{
    if (path.empty() || path.back() != '/')
        path += '/';
    return path;
}

// Fills `field` on first use. `make` runs outside the lock (it may read other cached folders); the first value
// stored wins.
std::string Cached(std::string FolderCache::*field, const std::function<std::string()>& make)
{
    FolderCache& cache = Cache();
    {
        std::lock_guard lock(cache.mutex);
        if (!(cache.*field).empty())
            return cache.*field;
    }
    // Building a sub-folder calls persistentDataPath, which comes back into Cached and takes the
    // same non-recursive mutex, so holding the lock here would deadlock.
    std::string value = make();
    bool stored = false;
    {
        // Another thread may have filled the field while `make` ran, so it is checked again and
        // the stored value is returned to keep all callers in agreement.
        std::lock_guard lock(cache.mutex);
        if ((cache.*field).empty())
        {
            cache.*field = value;
            stored = true;
        }
        else
            value = cache.*field;
    }
    // Only the call that stored a value registers the reset, and it does so after releasing the
    // mutex that ResetCache itself takes. After a reset the fields are empty, so the next store
    // registers again.
    if (stored)
        Engine::World::RegisterReset("Lumo.PathHelper", ResetCache);
    return value;
}

std::string CreatedFolder(const std::string& path)
{
    IOHelper::CheckDir(path, true);
    return path;
}

// The text after the first occurrence of `marker` (kept when `keepMarker`).
std::string AfterMarker(const std::string& path, std::string_view marker, bool keepMarker)
{
    if (path.empty())
    {
        Engine::Debug::LogError("path is empty");
        return "";
    }
    // Only the first occurrence counts: cutting "x/Resources/a/Resources/b" at "Resources/"
    // without keeping it gives "a/Resources/b".
    const size_t at = path.find(marker);
    if (at == std::string::npos)
        return path;
    return path.substr(keepMarker ? at : at + marker.size());
}

// Takes the whole listing before the caller works on it. The error_code overloads turn a missing
// or unreadable folder into an empty list instead of an exception.
std::vector<fs::directory_entry> Entries(const std::string& dirName)
{
    std::vector<fs::directory_entry> entries;
    std::error_code ec;
    for (fs::directory_iterator it(dirName, ec), end; !ec && it != end; it.increment(ec))
        entries.push_back(*it);
    return entries;
}

// An entry whose type cannot be read counts as not being a folder, so the searches do not descend
// into it.
bool IsFolder(const fs::directory_entry& entry)
{
    std::error_code ec;
    return entry.is_directory(ec);
}

} // namespace

std::string PathHelper::persistentDataPath()
{
    return Cached(&FolderCache::persistentDataPath,
                  [] { return WithSlash(Engine::Application::persistentDataPath()); });
}

std::string PathHelper::streamingAssetsPath()
{
    return Cached(&FolderCache::streamingAssetsPath,
                  [] { return WithSlash(Engine::Application::streamingAssetsPath()); });
}

std::string PathHelper::persistentDataPath4Res()
{
    return Cached(&FolderCache::persistentDataPath4Res, [] { return CreatedFolder(persistentDataPath() + "Res/"); });
}

std::string PathHelper::persistentDownloadCachePath()
{
    return Cached(&FolderCache::persistentDownloadCachePath,
                  [] { return CreatedFolder(persistentDataPath() + "Download/"); });
}

std::string PathHelper::persistentDataPath4Photo()
{
    return Cached(&FolderCache::persistentDataPath4Photo,
                  [] { return CreatedFolder(persistentDataPath() + "Photos\\"); });
}

// The sub-folder text is appended as given, so the result ends with a separator only if
// `subFolder` does.
std::string PathHelper::GetPersistentPath(const std::string& subFolder)
{
    return CreatedFolder(persistentDataPath() + subFolder);
}

// A file in the download folder overrides the packaged one. The packaged path is returned without
// checking that it exists, so a caller must still handle a missing file.
std::string PathHelper::GetResPathInPersistentOrStream(const std::string& relativePath)
{
    const std::string downloaded = persistentDataPath4Res() + relativePath;
    if (IOHelper::IsFileExist(downloaded))
        return downloaded;
    return streamingAssetsPath() + relativePath;
}

std::string PathHelper::AssetsBundleName2Path(const std::string& name)
{
    return GetResPathInPersistentOrStream(kExportBundles + name);
}

// Gives the download location whether or not the file is there, unlike AssetsBundleName2Path,
// which may fall back to the package.
std::string PathHelper::AssetBundleName2PersistPath(const std::string& name)
{
    return persistentDataPath4Res() + kExportBundles + name;
}

// Removes each occurrence of the packaged bundle folder, so that folder followed by "ui/a" gives
// "ui/a". A path under the download folder does not contain that text and comes back unchanged.
std::string PathHelper::AssetsBundlePath2Name(const std::string& absPath)
{
    const std::string folder = streamingAssetsPath() + kExportBundles;
    std::string name = absPath;
    for (size_t at = name.find(folder); at != std::string::npos; at = name.find(folder, at))
        name.erase(at, folder.size());
    return name;
}

// Matches the whole file name, extension included, and appends to `outResult` without clearing it.
// Matches in this folder come before those of its sub-folders, hence two passes over one listing.
void PathHelper::GetFileInFolder(const std::string& dirName, const std::string& fileName,
                                 std::vector<std::string>* outResult)
{
    if (!outResult)
        return;
    const std::vector<fs::directory_entry> entries = Entries(dirName);
    for (const fs::directory_entry& entry : entries)
    {
        if (!IsFolder(entry) && entry.path().filename() == fileName)
            outResult->push_back(entry.path().string());
    }
    for (const fs::directory_entry& entry : entries)
    {
        if (IsFolder(entry))
            GetFileInFolder(entry.path().string(), fileName, outResult);
    }
}

// A matching folder is added before its contents are searched, and the search goes on inside it,
// so nested folders of the same name are found too.
void PathHelper::GetFolderInFolder(const std::string& dirName, const std::string& fileName,
                                   std::vector<std::string>* outResult)
{
    if (!outResult)
        return;
    for (const fs::directory_entry& entry : Entries(dirName))
    {
        if (!IsFolder(entry))
            continue;
        if (entry.path().filename() == fileName)
            outResult->push_back(entry.path().string());
        GetFolderInFolder(entry.path().string(), fileName, outResult);
    }
}

// Cuts at the last dot only: "b.tar.gz" gives "b.tar". A text whose only dot comes first, such as
// ".config", is kept whole.
std::string PathHelper::FileNameWithoutSuffix(const std::string& name)
{
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0)
        return name;
    return name.substr(0, dot);
}

// Drops the suffix first, then keeps what follows the last '/': "a/b/c.txt" gives "c".
std::string PathHelper::PathLastFolderName(const std::string& fullPath)
{
    const std::string path = FileNameWithoutSuffix(fullPath);
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos || slash == 0)
        return path;
    return path.substr(slash + 1);
}

std::string PathHelper::PathFixSplash(const std::string& path)
{
    std::string fixed = path;
    std::replace(fixed.begin(), fixed.end(), '\\', '/');
    return fixed;
}

// Cuts one level per `floor`: "a/b/c" with 2 gives "a". It stops early when no '/' is left, and a
// trailing '/' uses up one level. A `floor` of 0 or less returns the text unchanged.
std::string PathHelper::GetParentDir(const std::string& dir, int floor)
{
    std::string parent = dir;
    for (int i = 0; i < floor; ++i)
    {
        const size_t slash = parent.rfind('/');
        if (slash == std::string::npos)
            break;
        parent.resize(slash);
    }
    return parent;
}

// If the absolute path cannot be formed, the parent of the path as given is used instead.
std::string PathHelper::GetFolderPath(const std::string& filePath)
{
    std::error_code ec;
    const fs::path absolute = fs::absolute(filePath, ec);
    return (ec ? fs::path(filePath) : absolute).parent_path().string() + "/";
}

std::string PathHelper::GetResourcePath()
{
    std::string package = Engine::Application::packagePath();
    // Dropping a trailing '/' avoids a double separator in the joined path.
    if (!package.empty() && package.back() == '/')
        package.pop_back();
    return package + "/Resources";
}

// Keeps the marker: "/p/Assets/a.png" gives "Assets/a.png".
std::string PathHelper::GetAssetsRelatedPath(const std::string& path)
{
    return AfterMarker(path, "Assets/", true);
}

// Drops the marker: "/p/Resources/ui/a.png" gives "ui/a.png".
std::string PathHelper::GetResourcesRelatedPath(const std::string& path)
{
    return AfterMarker(path, "Resources/", false);
}

std::string PathHelper::GetStreamingAssetsRelatedPath(const std::string& path)
{
    return AfterMarker(path, "StreamingAssets/", false);
}

} // namespace Lumo
