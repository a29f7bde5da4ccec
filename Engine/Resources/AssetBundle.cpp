/*
 * Turns zip archives into bundles whose entries are found by name, read and handed to the
 * registered loaders. A synchronous load runs straight through Candidates, Resolve and Build,
 * while an asynchronous one first posts a job to the serial worker and finishes in a frame-phase
 * handler on the main thread. Both routes meet in Resolve, so caching and candidate order are the
 * same. The job's done flag is the handover point: the worker fills the job before setting it, and
 * the main thread reads the results only after seeing it. Bundles, orphaned assets and pending
 * requests live in one State, which the world reset empties.
 */
#include "Engine/Resources/AssetBundle.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/Guard.h"
#include "Engine/Core/Player.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/World.h"
#include "Engine/Resources/AssetLoaders.h"
#include "Engine/Resources/Resources.h"
#include "Engine/Resources/SerialWorker.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <zip.h>

namespace Engine
{

namespace detail
{

// One open archive; libzip handles are not thread-safe, so every read takes the lock.
struct BundleArchive
{
    std::mutex mutex;
    zip_t* zip = nullptr;

    // Not copyable because the destructor discards the raw handle, and two copies would discard it
    // twice. Bundles and read jobs share it through shared_ptr, so a read still queued on the
    // worker keeps the archive open after its bundle is unloaded.
    BundleArchive() = default;
    BundleArchive(const BundleArchive&) = delete;
    BundleArchive& operator=(const BundleArchive&) = delete;
    ~BundleArchive()
    {
        if (zip)
            zip_discard(zip);
    }

    // False, with `error` set, when the entry cannot be read or is larger than AssetBundle::kMaxEntryBytes.
    bool Read(zip_uint64_t index, const std::string& label, std::string& bytes, std::string& error)
    {
        // Held to the end, error texts included, because zip_strerror reads state of the shared
        // handle that another thread's read could change.
        std::lock_guard lock(mutex);
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(zip, index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
        {
            error = "AssetBundle: cannot read '" + label + "': " + zip_strerror(zip);
            return false;
        }
        // Checked before the resize below, so the size stated in the archive cannot ask for more
        // memory than the limit. An entry of exactly kMaxEntryBytes still passes.
        if (stat.size > AssetBundle::kMaxEntryBytes)
        {
            error = "AssetBundle: '" + label + "' is larger than " + std::to_string(AssetBundle::kMaxEntryBytes) +
                    " bytes; not loaded";
            return false;
        }
        zip_file_t* file = zip_fopen_index(zip, index, 0);
        if (!file)
        {
            error = "AssetBundle: cannot open '" + label + "': " + zip_strerror(zip);
            return false;
        }
        bytes.resize(static_cast<std::size_t>(stat.size));
        zip_int64_t read = zip_fread(file, bytes.data(), stat.size);
        // One more byte is asked for after the stated size. An entry stated as 100 bytes that
        // still yields a 101st is refused instead of being silently cut.
        char extra = 0;
        bool longer = read == static_cast<zip_int64_t>(stat.size) && zip_fread(file, &extra, 1) > 0;
        // Copied into a string before zip_fclose, since the text belongs to the file handle. On
        // failure `bytes` may hold partial data, so callers use it only when Read returns true.
        std::string fileError = zip_file_strerror(file);
        zip_fclose(file);
        if (read != static_cast<zip_int64_t>(stat.size) || longer)
        {
            error = "AssetBundle: cannot read '" + label + "': " + fileError;
            return false;
        }
        return true;
    }
};

// Search forms are computed once when the archive is opened, so a lookup only compares strings.
struct BundleEntry
{
    std::string name;  // as stored
    std::string lower; // full name, lower case
    std::string noExt; // lower case, last segment cut at its first dot
    std::string shortName;
    // Position in the zip, which can differ from the position in m_Entries because folder entries
    // are left out: with "ui/" at 0 and "ui/a.png" at 1, the picture is entry 0 with index 1.
    zip_uint64_t index = 0;
};

// Cache record keyed by entry and loader together, so one entry can be held as two different
// assets when two loaders accept it. `entry` is a position in m_Entries and `loader` one in
// AssetLoaders::all().
struct BundleLoaded
{
    std::size_t entry;
    std::size_t loader;
    std::unique_ptr<Object> asset;
};

// Shared by the request and the worker's lambda, so it outlives whichever side lets go first. The
// other fields belong to the worker until `done` is set, then to the main thread.
struct BundleOpenJob
{
    std::string path;
    std::shared_ptr<BundleArchive> archive;
    std::vector<BundleEntry> entries;
    // Empty means success; FinishOpen decides by this text alone, so each failing path of
    // OpenArchive has to set it.
    std::string error;
    std::atomic<bool> done{false};
};

// Carries copies of all that the worker needs, so the worker never touches the AssetBundle itself,
// which may be unloaded in the meantime.
struct BundleReadJob
{
    struct File
    {
        std::size_t entry;
        std::size_t loader;
        zip_uint64_t index;
        std::string label;
        // Unset when the read failed or the bytes were already taken; an entry of zero length is a
        // set optional holding an empty string.
        std::optional<std::string> bytes;
        std::string error;
    };
    std::shared_ptr<BundleArchive> archive;
    std::vector<File> files;
    std::atomic<bool> done{false};
};

} // namespace detail

namespace
{

using detail::BundleArchive;
using detail::BundleEntry;
using detail::BundleLoaded;
using detail::BundleOpenJob;
using detail::BundleReadJob;

// Changes ASCII letters only, whatever the locale, so the bytes of multi-byte UTF-8 characters
// stay intact. Letters outside ASCII therefore match only in the same case.
std::string Lower(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; });
    return out;
}

// The dot is searched from the last segment on, so dots in folder names don't count. For
// "ui.v2/LogoPanel.template.json" the slash is at 5, the segment starts at 6 and the dot is at 15,
// giving noExt "ui.v2/logopanel" and shortName "logopanel". Without a dot, find returns npos and
// substr keeps the whole name.
BundleEntry MakeEntry(std::string name, zip_uint64_t index)
{
    BundleEntry entry;
    entry.lower = Lower(name);
    std::size_t slash = entry.lower.find_last_of('/');
    std::size_t segment = slash == std::string::npos ? 0 : slash + 1;
    std::size_t dot = entry.lower.find('.', segment);
    entry.noExt = entry.lower.substr(0, dot);
    entry.shortName = entry.noExt.substr(segment);
    entry.name = std::move(name);
    entry.index = index;
    return entry;
}

// Opens `path` and lists its file entries; false with `error` set when it is not a readable, bounded archive.
bool OpenArchive(const std::string& path, std::shared_ptr<BundleArchive>& archive, std::vector<BundleEntry>& entries,
                 std::string& error)
{
    // The error_code overload keeps a failing file query from throwing; a missing path or a folder
    // ends up in the same error.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
    {
        error = "Unable to open archive file: " + path;
        return false;
    }
    int code = 0;
    // ZIP_CHECKCONS makes libzip run stricter consistency checks on the archive and refuse it if
    // they fail.
    zip_t* zip = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!zip)
    {
        zip_error_t zipError;
        zip_error_init_with_code(&zipError, code);
        error = "AssetBundle: '" + path + "' is not a valid asset bundle: " + zip_error_strerror(&zipError);
        zip_error_fini(&zipError);
        return false;
    }
    // Ownership passes to the BundleArchive at once, so the early returns below need no cleanup of
    // their own: the handle is discarded when the last shared_ptr goes.
    archive = std::make_shared<BundleArchive>();
    archive->zip = zip;
    zip_int64_t count = zip_get_num_entries(zip, 0);
    if (count < 0 || static_cast<zip_uint64_t>(count) > AssetBundle::kMaxEntries)
    {
        error = "AssetBundle: '" + path + "' has more than " + std::to_string(AssetBundle::kMaxEntries) + " entries";
        return false;
    }
    entries.clear();
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i)
    {
        // The raw flag returns the name bytes as stored, without converting their encoding. A
        // single empty or overlong name rejects the entire archive, not just that entry.
        const char* name = zip_get_name(zip, i, ZIP_FL_ENC_RAW);
        std::string_view text = name ? std::string_view(name) : std::string_view();
        if (text.empty() || text.size() > AssetBundle::kMaxNameLength)
        {
            error = "AssetBundle: '" + path + "' has an entry without a usable name";
            return false;
        }
        // A trailing slash marks a folder, which has no content to load.
        if (text.back() != '/')
            entries.push_back(MakeEntry(std::string(text), i));
    }
    return true;
}

// Makes different spellings of one file compare equal, such as "data/../ui" and "ui". If the path
// cannot be resolved it is used as given.
std::string CanonicalPath(const std::string& path)
{
    std::error_code ec;
    std::filesystem::path canonical = std::filesystem::weakly_canonical(path, ec);
    return ec ? path : canonical.string();
}

std::string FileName(const std::string& path)
{
    return std::filesystem::path(path).filename().string();
}

// `loader` must point into the AssetLoaders::all() table, since the index is a pointer difference
// from its first element. Build uses the same index to find the loader again.
std::size_t LoaderIndex(const AssetLoader* loader)
{
    return static_cast<std::size_t>(loader - AssetLoaders::all().data());
}

// Archive opens and entry reads, in order.
SerialWorker& Worker()
{
    static SerialWorker worker;
    return worker;
}

struct State
{
    std::vector<std::unique_ptr<AssetBundle>> bundles;
    std::vector<std::unique_ptr<Object>> orphans; // assets left alive by Unload(false)
    // Pending requests are held here until they complete, so a caller may drop the returned
    // pointer without cancelling the load.
    std::vector<std::shared_ptr<AssetBundleCreateRequest>> opening;
    std::vector<std::shared_ptr<AssetBundleRequest>> reading;
};

void ResetState();

// Leaked on purpose: bundle templates own scene objects, which must not be torn down after the engine at exit.
State& TheState()
{
    static State& state = *new State();
    // A static initialiser runs once, so the reset hook is registered on the first use of the
    // state and not again.
    static bool registered = (World::RegisterReset("Engine.AssetBundle", &ResetState), true);
    (void)registered;
    return state;
}

// Expects an already canonical argument. Each bundle keeps its path as the caller wrote it, so it
// is made canonical here for the comparison.
AssetBundle* FindLoadedBundle(const std::string& canonicalPath)
{
    for (const auto& bundle : TheState().bundles)
        if (CanonicalPath(bundle->path()) == canonicalPath)
            return bundle.get();
    return nullptr;
}

// Returns true, after logging, when the load must be refused.
bool RefuseDuplicate(const std::string& path)
{
    if (!FindLoadedBundle(CanonicalPath(path)))
        return false;
    Debug::LogError("The AssetBundle '" + path +
                    "' can't be loaded because another AssetBundle with the same files is already loaded.");
    return true;
}

} // namespace

// Builds bundles and completes requests; a friend of AssetBundle and of the request classes.
struct AssetBundleJobs
{
    // Uses plain new because the constructor is private and make_unique could not reach it. The
    // returned pointer is not owning and stays valid until the bundle is unloaded.
    static AssetBundle* Register(const std::string& path, std::shared_ptr<BundleArchive> archive,
                                 std::vector<BundleEntry> entries)
    {
        auto bundle =
            std::unique_ptr<AssetBundle>(new AssetBundle(FileName(path), path, std::move(archive), std::move(entries)));
        AssetBundle* raw = bundle.get();
        TheState().bundles.push_back(std::move(bundle));
        return raw;
    }

    // Both lists are emptied of due requests before any is finished. Finishing builds assets, and
    // code run there may start new loads that append to these lists; those wait for a later frame.
    static void CompleteRequests()
    {
        State& state = TheState();
        int frame = Time::frameCount();
        auto opened = TakeDue(state.opening, frame);
        auto read = TakeDue(state.reading, frame);
        for (const auto& request : opened)
            FinishOpen(*request);
        for (const auto& request : read)
            FinishRead(*request);
    }

    static void EnsureCompletionHandler()
    {
        static bool installed = false;
        if (!installed)
            Player::AddPhaseHandler(FramePhase::Tasks, &CompleteRequests);
        installed = true;
    }

    // Asset of the first candidate that gives the asked type; `job` supplies bytes read on the worker.
    static Object* Resolve(AssetBundle& bundle, std::string_view name, const AssetType& type, BundleReadJob* job)
    {
        // Candidates come best match first, and a failure moves on to the next: no loader for the
        // type, unreadable bytes, a failed build or a failed conversion. Nested loads during Build
        // cannot disturb the loop, as it runs over its own list.
        for (std::size_t entry : bundle.Candidates(name))
        {
            const AssetLoader* loader = AssetLoaders::ForFile(bundle.m_Entries[entry].name, type);
            if (!loader)
                continue;
            std::size_t index = LoaderIndex(loader);
            Object* asset = bundle.FindLoaded(entry, index);
            if (!asset)
            {
                std::optional<std::string> bytes;
                // A listed file whose read failed yields no bytes and is not read again, its error
                // being logged already. An entry not listed was loaded when the request was made;
                // if its asset has died since, it is read here on the main thread.
                if (job && Listed(*job, entry, index))
                    bytes = TakeBytes(*job, entry, index);
                else
                    bytes = ReadNow(bundle, entry);
                if (!bytes)
                    continue;
                asset = bundle.Build(entry, index, std::move(*bytes));
            }
            if (Object* converted = asset ? type.convert(asset) : nullptr)
                return converted;
        }
        return nullptr;
    }

private:
    template <class Request>
    static std::vector<std::shared_ptr<Request>> TakeDue(std::vector<std::shared_ptr<Request>>& pending, int frame)
    {
        std::vector<std::shared_ptr<Request>> due;
        std::erase_if(pending,
                      [&](const std::shared_ptr<Request>& request)
                      {
                          // Needs a later frame than the call even when the work is finished, so a
                          // request never completes in the frame that made it. The acquire load
                          // pairs with the worker's release store, which makes the job's results
                          // visible here.
                          bool ready = frame > request->m_StartFrame &&
                                       (!request->m_Job || request->m_Job->done.load(std::memory_order_acquire));
                          if (ready)
                              due.push_back(request);
                          return ready;
                      });
        return due;
    }

    static void FinishOpen(AssetBundleCreateRequest& request)
    {
        std::shared_ptr<BundleOpenJob> job = std::move(request.m_Job);
        if (!job->error.empty())
            Debug::LogError(job->error);
        else if (!RefuseDuplicate(request.m_Path))
            request.m_Bundle = Register(request.m_Path, std::move(job->archive), std::move(job->entries));
        request.Complete();
    }

    static void FinishRead(AssetBundleRequest& request)
    {
        std::shared_ptr<BundleReadJob> job = std::move(request.m_Job);
        // Logs every failed read of the job, even when another candidate goes on to provide the
        // asset. There is no job if nothing had to be read.
        if (job)
            for (const auto& file : job->files)
                if (!file.error.empty())
                    Debug::LogError(file.error);
        // A null or non-bundle result skips the lookup, yet the request still completes, so
        // waiting code is not left hanging.
        if (auto* bundle = dynamic_cast<AssetBundle*>(request.m_Bundle.Get()))
            request.m_Asset = Resolve(*bundle, request.m_Name, request.m_Type, job.get());
        request.Complete();
    }

    static bool Listed(const BundleReadJob& job, std::size_t entry, std::size_t loader)
    {
        return std::any_of(job.files.begin(), job.files.end(),
                           [&](const auto& file) { return file.entry == entry && file.loader == loader; });
    }

    // Moves the bytes out, leaving the slot unset, so a large entry is not copied and can be taken
    // only once.
    static std::optional<std::string> TakeBytes(BundleReadJob& job, std::size_t entry, std::size_t loader)
    {
        for (auto& file : job.files)
            if (file.entry == entry && file.loader == loader && file.bytes)
                return std::exchange(file.bytes, std::nullopt);
        return std::nullopt;
    }

    // Blocks the caller, and waits for the archive's lock if the worker is in the middle of a read
    // from it.
    static std::optional<std::string> ReadNow(AssetBundle& bundle, std::size_t entry)
    {
        std::string bytes, error;
        const BundleEntry& e = bundle.m_Entries[entry];
        if (bundle.m_Archive->Read(e.index, bundle.m_Path + ":" + e.name, bytes, error))
            return bytes;
        Debug::LogError(error);
        return std::nullopt;
    }
};

namespace
{

// Each list is moved out before its objects are destroyed, so code reached from their destruction
// finds the state already empty and cannot alter a list being walked. The objects are freed when
// the local vectors go out of scope.
void ResetState()
{
    State& state = TheState();
    state.opening.clear();
    state.reading.clear();
    auto orphans = std::move(state.orphans);
    state.orphans.clear();
    for (auto& orphan : orphans)
        Object::DestroyImmediate(orphan.get());
    auto bundles = std::move(state.bundles);
    state.bundles.clear();
    for (auto& bundle : bundles)
        bundle->Unload(true);
}

} // namespace

AssetBundle::AssetBundle(std::string name, std::string path, std::shared_ptr<detail::BundleArchive> archive,
                         std::vector<detail::BundleEntry> entries)
    : Object(std::move(name)), m_Path(std::move(path)), m_Archive(std::move(archive)), m_Entries(std::move(entries))
{
}

// Defined here because the header only forward-declares the entry and cache types, which must be
// complete to destroy the vectors.
AssetBundle::~AssetBundle() = default;

AssetBundle* AssetBundle::LoadFromFile(const std::string& path)
{
    if (RefuseDuplicate(path))
        return nullptr;
    std::shared_ptr<BundleArchive> archive;
    std::vector<BundleEntry> entries;
    std::string error;
    if (!OpenArchive(path, archive, entries, error))
    {
        Debug::LogError(error);
        return nullptr;
    }
    return AssetBundleJobs::Register(path, std::move(archive), std::move(entries));
}

std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromFileAsync(const std::string& path)
{
    AssetBundleJobs::EnsureCompletionHandler();
    auto request = std::make_shared<AssetBundleCreateRequest>();
    request->m_Path = path;
    request->m_StartFrame = Time::frameCount();
    auto job = std::make_shared<BundleOpenJob>();
    job->path = path;
    request->m_Job = job;
    // The lambda holds the job but not the request, so the worker never touches main-thread
    // objects. The release store comes last, publishing the archive, entries and error written
    // before it.
    Worker().Post(
        [job]
        {
            OpenArchive(job->path, job->archive, job->entries, job->error);
            job->done.store(true, std::memory_order_release);
        });
    TheState().opening.push_back(request);
    return request;
}

Object* AssetBundle::LoadAsset(std::string_view name, const AssetType& type)
{
    return AssetBundleJobs::Resolve(*this, name, type, nullptr);
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAssetAsync(std::string_view name, const AssetType& type)
{
    AssetBundleJobs::EnsureCompletionHandler();
    auto request = std::make_shared<AssetBundleRequest>();
    // Cut to the same length as in Candidates, so the lookup on completion searches for the same
    // name as the one below.
    request->m_Name = std::string(name.substr(0, kMaxNameLength));
    request->m_Type = type;
    request->m_Bundle = this;
    request->m_StartFrame = Time::frameCount();
    auto job = std::make_shared<BundleReadJob>();
    job->archive = m_Archive;
    // Every unloaded candidate with a suitable loader is read, since only building shows which one
    // gives the type. If "foo" matches both "a/foo.json" and "b/foo.json", both are fetched and
    // Resolve later uses the first that works.
    for (std::size_t entry : Candidates(name))
        if (const AssetLoader* loader = AssetLoaders::ForFile(m_Entries[entry].name, type))
            if (!IsLoaded(entry, LoaderIndex(loader)))
                job->files.push_back({entry,
                                      LoaderIndex(loader),
                                      m_Entries[entry].index,
                                      m_Path + ":" + m_Entries[entry].name,
                                      std::nullopt,
                                      {}});
    // With nothing to read, the request has no job and completes in a later frame from the cache
    // or with no asset.
    if (!job->files.empty())
    {
        request->m_Job = job;
        Worker().Post(
            [job]
            {
                for (auto& file : job->files)
                {
                    std::string bytes;
                    if (job->archive->Read(file.index, file.label, bytes, file.error))
                        file.bytes = std::move(bytes);
                }
                job->done.store(true, std::memory_order_release);
            });
    }
    TheState().reading.push_back(request);
    return request;
}

bool AssetBundle::Contains(std::string_view name) const
{
    return !Candidates(name).empty();
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const
{
    std::vector<std::string> names;
    names.reserve(m_Entries.size());
    for (const BundleEntry& entry : m_Entries)
        names.push_back(entry.name);
    return names;
}

void AssetBundle::Unload(bool unloadAllLoadedObjects)
{
    State& state = TheState();
    // Emptied first, so lookups made while the assets are being destroyed no longer find them.
    auto loaded = std::move(m_Loaded);
    m_Loaded.clear();
    for (BundleLoaded& entry : loaded)
    {
        if (unloadAllLoadedObjects)
            DestroyImmediate(entry.asset.get());
        else if (entry.asset->IsAlive())
            state.orphans.push_back(std::move(entry.asset));
    }
    // Takes ownership out of the list, so the object survives until the end of this method. During
    // ResetState the list is already empty, `self` stays null and the caller's vector frees the
    // bundle.
    std::unique_ptr<AssetBundle> self;
    auto found = std::find_if(state.bundles.begin(), state.bundles.end(),
                              [this](const std::unique_ptr<AssetBundle>& b) { return b.get() == this; });
    if (found != state.bundles.end())
    {
        self = std::move(*found);
        state.bundles.erase(found);
    }
    DestroyImmediate(this);
    // `self` frees this object on return; nothing below may touch members.
}

// Compares addresses only, first in the bundles and then among the orphans. Ownership is moved out
// and the record erased before the destruction, so code it triggers sees consistent lists. The
// memory is freed on return, after which `asset` dangles.
bool AssetBundle::UnloadAsset(Object* asset)
{
    if (!asset)
        return false;
    State& state = TheState();
    for (const auto& bundle : state.bundles)
        for (auto it = bundle->m_Loaded.begin(); it != bundle->m_Loaded.end(); ++it)
            if (it->asset.get() == asset)
            {
                std::unique_ptr<Object> owned = std::move(it->asset);
                bundle->m_Loaded.erase(it);
                DestroyImmediate(owned.get());
                return true;
            }
    for (auto it = state.orphans.begin(); it != state.orphans.end(); ++it)
        if (it->get() == asset)
        {
            std::unique_ptr<Object> owned = std::move(*it);
            state.orphans.erase(it);
            DestroyImmediate(owned.get());
            return true;
        }
    return false;
}

std::vector<AssetBundle*> AssetBundle::GetAllLoadedAssetBundles()
{
    std::vector<AssetBundle*> out;
    for (const auto& bundle : TheState().bundles)
        out.push_back(bundle.get());
    return out;
}

// Assets destroyed elsewhere keep their record until a rebuild or an unload, hence the IsAlive
// checks.
int AssetBundle::loadedAssetCount()
{
    int count = 0;
    const State& state = TheState();
    for (const auto& bundle : state.bundles)
        for (const BundleLoaded& entry : bundle->m_Loaded)
            count += entry.asset->IsAlive() ? 1 : 0;
    for (const auto& orphan : state.orphans)
        count += orphan->IsAlive() ? 1 : 0;
    return count;
}

// Runs one pass per tier and skips entries found earlier. With "foo/bar.json", "bar.png" and "bar"
// at 0, 1 and 2, the query "bar" gives 2 from the full names, 1 from the extension-less names and
// 0 from the short names. An empty query matches nothing, even an entry such as ".x" whose short
// name is empty.
std::vector<std::size_t> AssetBundle::Candidates(std::string_view name) const
{
    std::string query = Lower(name.substr(0, kMaxNameLength));
    std::vector<std::size_t> out;
    if (query.empty())
        return out;
    for (std::string BundleEntry::*tier : {&BundleEntry::lower, &BundleEntry::noExt, &BundleEntry::shortName})
        for (std::size_t i = 0; i < m_Entries.size(); ++i)
            if (m_Entries[i].*tier == query && std::find(out.begin(), out.end(), i) == out.end())
                out.push_back(i);
    return out;
}

// A destroyed asset counts as not loaded, so the next request builds a fresh one.
Object* AssetBundle::FindLoaded(std::size_t entry, std::size_t loader) const
{
    for (const BundleLoaded& loaded : m_Loaded)
        if (loaded.entry == entry && loaded.loader == loader && loaded.asset->IsAlive())
            return loaded.asset.get();
    return nullptr;
}

bool AssetBundle::IsLoaded(std::size_t entry, std::size_t loader) const
{
    return FindLoaded(entry, loader) != nullptr;
}

// Matches the stored name exactly, case included, unlike Candidates. The first match decides: if
// it cannot be read, no later entry is tried.
std::optional<std::string> AssetBundle::ReadSibling(const std::string& entryName)
{
    for (const BundleEntry& e : m_Entries)
        if (e.name == entryName)
        {
            std::string bytes, error;
            if (m_Archive->Read(e.index, m_Path + ":" + e.name, bytes, error))
                return bytes;
            Debug::LogError(error);
            return std::nullopt;
        }
    Debug::LogError("AssetBundle " + m_Path + ": no entry '" + entryName + "'");
    return std::nullopt;
}

Object* AssetBundle::Build(std::size_t entry, std::size_t loader, std::string bytes)
{
    const BundleEntry& e = m_Entries[entry];
    // Stops endless recursion between assets that name each other. If A needs B and B needs A, the
    // stack is [A, B] when A is asked for again; that inner request gets nullptr and B goes on
    // loading without it.
    if (std::find(m_Building.begin(), m_Building.end(), entry) != m_Building.end())
    {
        Debug::LogError("AssetBundle: '" + e.name + "' refers to itself while it is being loaded");
        return nullptr;
    }
    // Drops the dead record of the same key, so repeated destroying and reloading does not make
    // the list grow.
    std::erase_if(m_Loaded, [entry, loader](const BundleLoaded& l)
                  { return l.entry == entry && l.loader == loader && !l.asset->IsAlive(); });
    std::size_t slash = e.name.find_last_of('/');
    std::size_t segment = slash == std::string::npos ? 0 : slash + 1;
    std::string pathNoExt = e.name.substr(0, e.name.find('.', segment));
    // The names handed to the loader keep their stored case: "ui/LogoPanel.template.json" gives
    // "ui/LogoPanel" and "LogoPanel". A sibling is looked up in the entry's own folder, so
    // "sheet.png" becomes "ui/sheet.png". Both callbacks hold `this` and work only while the
    // bundle exists.
    AssetSource source{pathNoExt, pathNoExt.substr(segment), std::move(bytes),
                       [this](const std::string& name, const AssetType& type) { return ResolveReference(name, type); },
                       [this, folder = e.name.substr(0, segment)](const std::string& fileName)
                       { return ReadSibling(folder + fileName); }};
    std::unique_ptr<Object> asset;
    // Must be pushed before the load, as the check above relies on it when references lead back
    // here. Nested builds pop their own entries, so the last element is this one again afterwards.
    m_Building.push_back(entry);
    InvokeGuarded([&] { asset = AssetLoaders::all()[loader].load(source); });
    m_Building.pop_back();
    if (!asset)
        return nullptr;
    Object* raw = asset.get();
    m_Loaded.push_back({entry, loader, std::move(asset)});
    return raw;
}

Object* AssetBundle::ResolveReference(const std::string& name, const AssetType& type)
{
    if (Object* own = LoadAsset(name, type))
        return own;
    // Walks a copy of the bundle list, so a bundle registered during a nested load does not
    // invalidate the iteration.
    for (AssetBundle* other : GetAllLoadedAssetBundles())
        if (other != this)
            if (Object* found = other->LoadAsset(name, type))
                return found;
    return Resources::Load(name, type);
}

AssetBundle* AssetBundleCreateRequest::assetBundle() const
{
    // The static cast holds because FinishOpen stores nothing but the result of Register here; a
    // null pointer stays null.
    return static_cast<AssetBundle*>(m_Bundle.Get());
}

float AssetBundleCreateRequest::progress() const
{
    // Tested first because completion clears m_Job, which would otherwise read as 0.9. That value
    // means the worker is done and only the main-thread step remains.
    if (isDone())
        return 1.0f;
    return !m_Job || m_Job->done.load(std::memory_order_acquire) ? 0.9f : 0.0f;
}

float AssetBundleRequest::progress() const
{
    if (isDone())
        return 1.0f;
    // A request without a job had nothing to read, so it reports 0.9 from the start until it
    // completes.
    return !m_Job || m_Job->done.load(std::memory_order_acquire) ? 0.9f : 0.0f;
}

} // namespace Engine
