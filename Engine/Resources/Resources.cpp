/*
 * Finds, reads, builds and caches assets by path. Synchronous and asynchronous loads share the
 * candidate order, the cache and BuildAsset, and differ in who reads the files: the caller, or a
 * single worker thread that fills a job and then sets its flag. A handler in the Tasks phase picks
 * up finished jobs, builds their assets and completes the requests. Cache, pending lists and the
 * stack of paths being built live in one State that the main thread alone touches, while the
 * worker sees nothing but its job.
 */
#include "Engine/Resources/Resources.h"

#include "Engine/Core/Application.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Player.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/World.h"
#include "Engine/Resources/AssetLoaders.h"
#include "Engine/Resources/SerialWorker.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <optional>
#include <unordered_map>
#include <vector>

namespace Engine
{

namespace detail
{
// Filled by the worker; the main thread reads it only after `read` is set.
struct ResourceReadJob
{
    struct File
    {
        // Index into AssetLoaders::all(), which stays valid because that list never shrinks or
        // reorders.
        std::size_t loader;
        std::string fullPath;
        // Stays nullopt when the file is missing or unreadable; a non-empty error marks the second
        // case.
        std::optional<std::string> bytes;
        std::string error;
    };
    std::vector<File> files;
    std::atomic<bool> read{false};
};
} // namespace detail

namespace
{

using detail::ResourceReadJob;

// False without an error when the file does not exist.
bool ReadFile(const std::string& fullPath, std::string& bytes, std::string& error)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_regular_file(fullPath, ec))
        return false;
    std::uintmax_t size = fs::file_size(fullPath, ec);
    if (ec)
    {
        error = "Resources: cannot read '" + fullPath + "': " + ec.message();
        return false;
    }
    // Checked before the buffer is resized, so an oversized file costs no allocation; a file of
    // exactly kMaxFileBytes still passes.
    if (size > Resources::kMaxFileBytes)
    {
        error = "Resources: '" + fullPath + "' is larger than " + std::to_string(Resources::kMaxFileBytes) +
                " bytes; not loaded";
        return false;
    }
    std::ifstream in(fullPath, std::ios::binary);
    bytes.resize(static_cast<std::size_t>(size));
    // Also fails when the file could not be opened or has shrunk since its size was taken. An
    // empty file reads zero bytes and succeeds.
    if (!in.read(bytes.data(), static_cast<std::streamsize>(size)))
    {
        error = "Resources: cannot read '" + fullPath + "'";
        return false;
    }
    return true;
}

// Reads the files of async requests in order.
void PostRead(std::shared_ptr<ResourceReadJob> job)
{
    static SerialWorker worker;
    worker.Post(
        [job = std::move(job)]
        {
            for (auto& file : job->files)
            {
                std::string bytes;
                if (ReadFile(file.fullPath, bytes, file.error))
                    file.bytes = std::move(bytes);
            }
            // The release store pairs with the acquire loads in progress() and CompleteRequests,
            // so whoever sees true also sees the finished contents of files.
            job->read.store(true, std::memory_order_release);
        });
}

// Makes the protected Complete public so that CompleteRequests can finish the operation.
class UnloadOperation final : public AsyncOperation
{
public:
    using AsyncOperation::Complete;
    int startFrame = 0;
};

struct CachedAsset
{
    std::size_t loader;
    std::unique_ptr<Object> asset;
};

struct State
{
    // Keyed by path without extension. One path can hold several assets, one per loader, for
    // example "UI/Panel" from both ".json" and ".template.json".
    std::unordered_map<std::string, std::vector<CachedAsset>> cache;
    std::vector<std::shared_ptr<ResourceRequest>> pending;
    std::vector<std::shared_ptr<UnloadOperation>> unloads;
    std::vector<std::string> building; // paths whose asset is being built, innermost last
};

void ResetState();

// Leaked on purpose: cached templates own scene objects, which must not be torn down after the engine at exit.
State& TheState()
{
    static State& state = *new State();
    // Registered together with the first use of the state, so there is no reset hook until there
    // is something to reset.
    static bool registered = (World::RegisterReset("Engine.Resources", &ResetState), true);
    (void)registered;
    return state;
}

void ResetState()
{
    State& state = TheState();
    state.pending.clear();
    state.unloads.clear();
    // The cache is emptied before anything is destroyed, so destruction code that calls back into
    // Resources cannot change the map being walked.
    auto cache = std::move(state.cache);
    state.cache.clear();
    for (auto& [path, entries] : cache)
        for (CachedAsset& entry : entries)
            Object::DestroyImmediate(entry.asset.get());
}

// Takes the function as a parameter because CompleteRequests is private to Resources and cannot be
// named from here. The static flag keeps the handler from being added twice.
void EnsureCompletionHandler(void (*complete)())
{
    static bool installed = false;
    if (!installed)
        Player::AddPhaseHandler(FramePhase::Tasks, complete);
    installed = true;
}

bool ValidPath(std::string_view path)
{
    if (path.empty() || path.size() > Resources::kMaxPathLength)
        return false;
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos)
        return false;
    std::size_t start = 0;
    // The bound is <= so that a trailing slash is caught: for "UI/" start reaches 3, equal to the
    // size, and the empty last segment is rejected. "UI/Panel" ends with start at 9, past its size
    // of 8. A leading slash gives an empty first segment, which rules out absolute paths.
    while (start <= path.size())
    {
        std::size_t slash = std::min(path.find('/', start), path.size());
        std::string_view segment = path.substr(start, slash - start);
        if (segment.empty() || segment == "." || segment == "..")
            return false;
        start = slash + 1;
    }
    return true;
}

bool CheckPath(std::string_view path)
{
    if (ValidPath(path))
        return true;
    // Cut to the length limit so that an overlong path cannot flood the log.
    Debug::LogError("Resources: invalid path '" + std::string(path.substr(0, Resources::kMaxPathLength)) + "'");
    return false;
}

std::string LastSegment(const std::string& path)
{
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Loaders producing exactly `type` first, then the rest, each group in registration order.
std::vector<std::size_t> CandidateLoaders(const AssetType& type)
{
    const auto& loaders = AssetLoaders::all();
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < loaders.size(); ++i)
        if (loaders[i].type == type)
            order.push_back(i);
    // Loaders of other types still count because convert may accept their result: a GameObject
    // request is answered by the GameObjectTemplate loader.
    for (std::size_t i = 0; i < loaders.size(); ++i)
        if (!(loaders[i].type == type))
            order.push_back(i);
    return order;
}

std::string FullPath(const std::string& path, std::size_t loader)
{
    return Resources::rootPath() + "/" + path + AssetLoaders::all()[loader].extension;
}

Object* FindCached(const std::string& path, const AssetType& type)
{
    State& state = TheState();
    auto found = state.cache.find(path);
    if (found == state.cache.end())
        return nullptr;
    // Assets destroyed elsewhere are dropped here, before convert could touch them.
    std::erase_if(found->second, [](const CachedAsset& entry) { return !entry.asset->IsAlive(); });
    for (const CachedAsset& entry : found->second)
        if (Object* converted = type.convert(entry.asset.get()))
            return converted;
    return nullptr;
}

// Does not test whether the entry is still alive; both callers run FindCached on the path first,
// which removes dead entries.
bool IsCached(const std::string& path, std::size_t loader)
{
    State& state = TheState();
    auto found = state.cache.find(path);
    return found != state.cache.end() && std::any_of(found->second.begin(), found->second.end(),
                                                     [loader](const CachedAsset& e) { return e.loader == loader; });
}

bool IsBuilding(const std::string& path)
{
    const auto& building = TheState().building;
    return std::find(building.begin(), building.end(), path) != building.end();
}

// Builds and caches the asset of one file; nullptr when the loader refused the bytes.
Object* BuildAsset(const std::string& path, std::size_t loader, std::string bytes)
{
    // References inside the asset go back through Load, so they share the cache and the
    // self-reference check.
    AssetSource source{path, LastSegment(path), std::move(bytes),
                       [](const std::string& name, const AssetType& type) { return Resources::Load(name, type); },
                       [path](const std::string& fileName) -> std::optional<std::string>
                       {
                           const std::size_t slash = path.find_last_of('/');
                           // The sibling name replaces the last segment: for path "UI/Icons",
                           // "sheet.png" becomes "UI/sheet.png". CheckPath then refuses names with
                           // "..".
                           const std::string sibling =
                               (slash == std::string::npos ? "" : path.substr(0, slash + 1)) + fileName;
                           std::string siblingBytes, error;
                           if (!CheckPath(sibling))
                               return std::nullopt;
                           if (ReadFile(Resources::rootPath() + "/" + sibling, siblingBytes, error))
                               return siblingBytes;
                           Debug::LogError(error.empty() ? "Resources: no file '" + sibling + "'" : error);
                           return std::nullopt;
                       }};
    std::unique_ptr<Object> asset;
    // Pushed before the loader runs, so a nested Load of the same path can see it. A
    // std::exception from the loader is logged and treated as a refusal, and the pop below still
    // happens.
    TheState().building.push_back(path);
    try
    {
        asset = AssetLoaders::all()[loader].load(source);
    }
    catch (const std::exception& e)
    {
        Debug::LogException(e);
    }
    TheState().building.pop_back();
    if (!asset)
        return nullptr;
    Object* raw = asset.get();
    // Looked up afresh, since nested loads may have added to the cache meanwhile. The asset is
    // stored even if it turns out not to be of the requested type; the callers do that conversion.
    TheState().cache[path].push_back({loader, std::move(asset)});
    return raw;
}

} // namespace

std::string Resources::rootPath()
{
    return Application::packagePath() + "/Resources";
}

Object* Resources::Load(std::string_view path, const AssetType& type)
{
    if (!CheckPath(path))
        return nullptr;
    std::string key(path);
    if (Object* cached = FindCached(key, type))
        return cached;
    // Breaks endless recursion: if A names B and B names A, the inner request for A gets nullptr
    // and the outer build carries on.
    if (IsBuilding(key))
    {
        Debug::LogError("Resources: '" + key + "' refers to itself while it is being loaded");
        return nullptr;
    }
    for (std::size_t loader : CandidateLoaders(type))
    {
        // FindCached has already tried to convert this loader's asset without success, so reading
        // the file again would just add a duplicate.
        if (IsCached(key, loader))
            continue;
        std::string bytes, error;
        if (!ReadFile(FullPath(key, loader), bytes, error))
        {
            if (!error.empty())
                Debug::LogError(error);
            continue;
        }
        // An asset of the wrong type stays cached and the search moves on to the next loader.
        if (Object* asset = BuildAsset(key, loader, std::move(bytes)))
            if (Object* converted = type.convert(asset))
                return converted;
    }
    return nullptr;
}

std::shared_ptr<ResourceRequest> Resources::LoadAsync(std::string_view path, const AssetType& type)
{
    EnsureCompletionHandler(&Resources::CompleteRequests);
    auto request = std::make_shared<ResourceRequest>();
    // The cut affects just overlong paths, which CheckPath then rejects. Such a request is still
    // queued and completes with a null asset.
    request->m_Path = std::string(path.substr(0, kMaxPathLength));
    request->m_Type = type;
    request->m_StartFrame = Time::frameCount();
    if (CheckPath(path))
    {
        if (Object* cached = FindCached(request->m_Path, type))
            request->m_Asset = cached;
        else
        {
            auto job = std::make_shared<ResourceReadJob>();
            // Which file will serve is not known yet, so each candidate is listed. The full paths
            // are worked out here because the loader list belongs to the main thread.
            for (std::size_t loader : CandidateLoaders(type))
                job->files.push_back({loader, FullPath(request->m_Path, loader), std::nullopt, {}});
            // Request and worker share the job, so dropping the request during a read leaves the
            // worker's data valid.
            request->m_Job = job;
            PostRead(std::move(job));
        }
    }
    TheState().pending.push_back(request);
    return request;
}

float ResourceRequest::progress() const
{
    if (isDone())
        return 1.0f;
    // Without a job (cached asset or invalid path) there is nothing to read, so progress starts at
    // 0.9.
    return !m_Job || m_Job->read.load(std::memory_order_acquire) ? 0.9f : 0.0f;
}

void Resources::CompleteRequests()
{
    State& state = TheState();
    int frame = Time::frameCount();
    // Ready requests leave the pending list before any handler runs, because a handler may call
    // LoadAsync and grow that list. Their order is kept.
    std::vector<std::shared_ptr<ResourceRequest>> due;
    std::erase_if(state.pending,
                  [&](const std::shared_ptr<ResourceRequest>& request)
                  {
                      // The strict comparison holds a request made in frame 10 until frame 11 at
                      // the earliest, even if its files are already read.
                      bool ready = frame > request->m_StartFrame &&
                                   (!request->m_Job || request->m_Job->read.load(std::memory_order_acquire));
                      if (ready)
                          due.push_back(request);
                      return ready;
                  });
    std::vector<std::shared_ptr<UnloadOperation>> unloads;
    std::erase_if(state.unloads,
                  [&](const std::shared_ptr<UnloadOperation>& op)
                  {
                      bool ready = frame > op->startFrame;
                      if (ready)
                          unloads.push_back(op);
                      return ready;
                  });

    for (const auto& request : due)
    {
        if (auto job = std::move(request->m_Job))
        {
            // A synchronous load may have cached it meanwhile.
            Object* asset = FindCached(request->m_Path, request->m_Type);
            for (auto& file : job->files)
            {
                if (!file.error.empty())
                    Debug::LogError(file.error);
                // Once an asset is found, the remaining bytes go unused, but the loop continues so
                // that read errors are still logged.
                if (asset || !file.bytes || IsCached(request->m_Path, file.loader))
                    continue;
                if (Object* built = BuildAsset(request->m_Path, file.loader, std::move(*file.bytes)))
                    asset = request->m_Type.convert(built);
            }
            // Set before Complete, so handlers and awaiting tasks find the result in asset().
            request->m_Asset = asset;
        }
        request->Complete();
    }
    for (const auto& op : unloads)
        op->Complete();
}

void Resources::UnloadAsset(Object* asset)
{
    if (!asset)
        return;
    if (dynamic_cast<GameObject*>(asset) || dynamic_cast<Component*>(asset))
    {
        Debug::LogError("UnloadAsset may only be used on individual assets and can not be used on GameObjects or "
                        "Components");
        return;
    }
    for (auto& [path, entries] : TheState().cache)
        for (auto it = entries.begin(); it != entries.end(); ++it)
            if (it->asset.get() == asset)
            {
                // Ownership leaves the cache before destruction, so code run by DestroyImmediate
                // no longer finds the asset there. The return matters too, as erase has
                // invalidated the iterator.
                std::unique_ptr<Object> owned = std::move(it->asset);
                entries.erase(it);
                Object::DestroyImmediate(owned.get());
                return;
            }
}

std::shared_ptr<AsyncOperation> Resources::UnloadUnusedAssets()
{
    EnsureCompletionHandler(&Resources::CompleteRequests);
    State& state = TheState();
    // The forgetting happens during this call; the returned operation merely reports completion in
    // a later frame. Paths left without entries are removed as well.
    for (auto it = state.cache.begin(); it != state.cache.end();)
    {
        std::erase_if(it->second, [](const CachedAsset& entry) { return !entry.asset->IsAlive(); });
        it = it->second.empty() ? state.cache.erase(it) : std::next(it);
    }
    auto op = std::make_shared<UnloadOperation>();
    op->startFrame = Time::frameCount();
    state.unloads.push_back(op);
    return op;
}

int Resources::cachedCount()
{
    int count = 0;
    // Destroyed assets can linger in the cache until the next lookup or UnloadUnusedAssets, so
    // they are left out of the count.
    for (const auto& [path, entries] : TheState().cache)
        for (const CachedAsset& entry : entries)
            count += entry.asset->IsAlive() ? 1 : 0;
    return count;
}

int Resources::pendingCount()
{
    // Unload operations are kept in a separate list and are not counted.
    return static_cast<int>(TheState().pending.size());
}

} // namespace Engine
