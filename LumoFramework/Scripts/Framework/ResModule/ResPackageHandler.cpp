/*
 * Brings one package's bundles up to date in two calls: CheckUpdateList downloads the server's
 * table and lists the late bundles, and StartUpdate fetches them singly or as one archive into a
 * staging folder. StageInstall then hands the verified files to ResUpdateInstaller, which moves
 * them at a later start. Both calls share one working flag and one callback, so they cannot
 * overlap, and Finish ends either of them. Downloads go through a ResLoader and continue in a
 * posted step, and the m_Alive token silences callbacks that arrive after Cancel or destruction.
 */
#include "LumoFramework/Scripts/Framework/ResModule/ResPackageHandler.h"

#include "Engine/Core/Debug.h"
#include "Engine/Tasks/MainThreadDispatcher.h"
#include "LumoFramework/Scripts/Framework/DebugModule/Log.h"
#include "LumoFramework/Scripts/Framework/ResModule/ABUnitHelper.h"
#include "LumoFramework/Scripts/Framework/ResModule/AssetDataPackage.h"
#include "LumoFramework/Scripts/Framework/ResModule/AssetDataTable.h"
#include "LumoFramework/Scripts/Framework/ResModule/HotUpdateRes.h"
#include "LumoFramework/Scripts/Framework/ResModule/ResLoader.h"
#include "LumoFramework/Scripts/Framework/ResModule/ResMgr.h"
#include "LumoFramework/Scripts/Framework/ResModule/ResUpdateConfig.h"
#include "LumoFramework/Scripts/Framework/ResModule/ResUpdateInstaller.h"
#include "LumoFramework/Scripts/Framework/ResModule/ResUpdateRecord.h"
#include "LumoFramework/Scripts/Framework/ResModule/ZipMgr.h"
#include "LumoFramework/Scripts/Tools/EncryptUtil.h"
#include "LumoFramework/Scripts/Tools/IOHelper.h"
#include "LumoFramework/Scripts/Tools/PathHelper.h"
#include "LumoFramework/Scripts/Tools/ZipUtility.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fmt/format.h>

namespace Lumo
{

namespace fs = std::filesystem;

namespace
{

// Compares hex digests without regard to case. The sizes are compared first because std::equal
// reads as many characters from b as a has.
bool SameDigest(const std::string& a, const std::string& b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

// The file has the unit's size and digest.
bool Verify(const std::string& path, const ABUnit& unit)
{
    // The error_code form makes a missing file a plain false instead of an exception. The size is
    // compared before the digest, so a file of the wrong length is never hashed.
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    return !ec && size == static_cast<uint64_t>(unit.fileSize) && SameDigest(EncryptUtil::Md532File(path), unit.md5);
}

// Every entry of the archive may be written below a folder: a bundle name, or a folder entry of one.
bool SafeArchive(const std::string& zipPath)
{
    try
    {
        for (std::string name : ZipUtility::EntryNames(zipPath))
        {
            // A folder entry is checked without its closing slash, so "a/b/" is judged as "a/b".
            if (name.ends_with('/'))
                name.pop_back();
            if (!AssetDataPackage::IsValidBundleName(name))
                return false;
        }
        return true;
    }
    catch (const ZipError&)
    {
        // An archive whose entries cannot be read fails the check like one with a bad name.
        return false;
    }
}

} // namespace

ResPackageHandler::ResPackageHandler(std::shared_ptr<ResPackage> package) : m_Package(std::move(package)) {}

ResPackageHandler::~ResPackageHandler()
{
    Cancel();
}

int64_t ResPackageHandler::needUpdateFileSize() const
{
    int64_t size = 0;
    for (const ABUnit& unit : m_UpdateList)
        size += unit.fileSize;
    return size;
}

// Both update roads work through m_UpdateList from the front, so the finished files are its first
// m_AlreadyUpdateFileCount entries. The running download adds its share: with sizes 100, 200 and
// 400, two done and the third half loaded, the result is 300 + 200 = 500.
int64_t ResPackageHandler::alreadyUpdateFileSize() const
{
    int64_t size = 0;
    for (size_t i = 0; i < static_cast<size_t>(m_AlreadyUpdateFileCount) && i < m_UpdateList.size(); ++i)
        size += m_UpdateList[i].fileSize;
    if (!m_LoadingName.empty())
        if (auto res = ResMgr::S()->GetRes<HotUpdateRes>(m_LoadingName))
            size += static_cast<int64_t>(res->progress() * static_cast<float>(res->fileSize()));
    return size;
}

std::string ResPackageHandler::stagingFolder() const
{
    return ResUpdateInstaller::StagingFolder(m_Package->packageName());
}

std::string ResPackageHandler::stagedBundlePath(const std::string& abName) const
{
    return stagingFolder() + m_Package->GetABLocalRelativePath(abName);
}

std::string ResPackageHandler::remoteTablePath() const
{
    return stagingFolder() + AssetDataPackage::kFileName;
}

void ResPackageHandler::CheckUpdateList(Callback callback)
{
    // A busy handler refuses the call and does not invoke the new callback; the running operation
    // keeps its own.
    if (m_Working)
    {
        Log::w("Package Handler is Working.");
        return;
    }
    m_UpdateList.clear();
    m_RemoteBundles.clear();
    // Comes before the comparison in ProcessRemoteABConfig, which reads the same table that this
    // modifies.
    ApplyUpdateRecord();
    // While a staged update waits for its install, the check succeeds at once with an empty list
    // and downloads nothing.
    if (ResUpdateInstaller::HasPending(m_Package->packageName()))
    {
        Log::i("[ResUpdate] " + m_Package->packageName() + ": an update waits for the next start");
        callback(true);
        return;
    }
    m_Working = true;
    m_Callback = std::move(callback);
    // Nothing is known about the table in advance, so it is loaded without a size or a checker,
    // and ProcessRemoteABConfig judges its content instead.
    Download(AssetDataPackage::kFileName, m_Package->configFile(ResUpdateConfig::RES_WEB_URL()), 0, {},
             [this](bool result) { OnRemoteABConfigDownloadFinish(result); });
}

void ResPackageHandler::ApplyUpdateRecord()
{
    ResUpdateRecord::ModifyAssetDataTable(*AssetDataTable::S());
}

void ResPackageHandler::OnRemoteABConfigDownloadFinish(bool result)
{
    if (!result)
    {
        Engine::Debug::LogError("Download remote abConfig File Failed.");
        Finish(false);
        return;
    }
    Finish(ProcessRemoteABConfig());
}

bool ResPackageHandler::ProcessRemoteABConfig()
{
    AssetDataTable remote;
    remote.LoadPackageFromFile(remoteTablePath());
    const auto& packages = remote.allAssetDataPackages();
    const std::string& key = m_Package->packageName();
    // The file must hold exactly this package, and every bundle in it must belong to the package
    // by name and carry a digest and a positive size, because Verify later relies on both.
    bool usable = packages.size() == 1 && packages.front()->key() == key;
    for (const ABUnit& unit : remote.GetAllABUnit())
        usable = usable && AssetDataTable::GetPackageKeyFromABName(unit.abName) == key && !unit.md5.empty() &&
                 unit.fileSize > 0;
    if (!usable)
    {
        Engine::Debug::LogError("Update Res Failed:" + key + " remote abConfig is not a table of this package");
        std::error_code ec;
        // StageInstall would install whatever table lies at this path, so a rejected one is
        // removed.
        fs::remove(remoteTablePath(), ec);
        return false;
    }
    // Takes every bundle of the table, including blacklisted and current ones, because
    // CalculateDeleteList treats a name missing here as gone from the server.
    for (const ABUnit& unit : remote.GetAllABUnit())
        m_RemoteBundles.push_back(unit.abName);
    std::vector<ResUpdateRecord::RecordCell> installed = ResUpdateRecord::Load();
    for (const ABUnit& unit : ABUnitHelper::CalculateLateList(AssetDataTable::S(), &remote, true))
    {
        const bool blackListed = m_Package->updateBlackList().contains(unit.abName);
        // A record with the right digest is not enough: if the bundle's file has disappeared from
        // the data folder, it is downloaded again.
        const bool alreadyInstalled =
            std::any_of(installed.begin(), installed.end(),
                        [&](const ResUpdateRecord::RecordCell& cell)
                        {
                            return cell.name == unit.abName && SameDigest(cell.md5, unit.md5) &&
                                   IOHelper::IsFileExist(PathHelper::AssetBundleName2PersistPath(cell.name));
                        });
        if (!blackListed && !alreadyInstalled)
            m_UpdateList.push_back(unit);
    }
    std::reverse(m_UpdateList.begin(), m_UpdateList.end()); // the late list runs from the table's end
    Log::i(fmt::format("[ResUpdate] {0}: {1} bundles to update", key, m_UpdateList.size()));
    return true;
}

void ResPackageHandler::StartUpdate(Callback callback)
{
    if (m_Working)
    {
        Log::w("Package Handler is Working.");
        return;
    }
    if (m_UpdateList.empty())
    {
        Log::i("No Update List For Update");
        m_UpdateResult = true;
        callback(true);
        return;
    }
    if (m_LastUpdateFailed)
        Log::i("## Try Start Update Failed Res.");
    m_Working = true;
    m_Callback = std::move(callback);
    // Each try starts from the front; UpdateNextBundle passes over what an earlier try has already
    // staged.
    m_NextIndex = 0;
    m_AlreadyUpdateFileCount = 0;
    if (m_Package->zipUrl().empty())
        UpdateNextBundle();
    else
        UpdateFromZip();
}

// Handles one bundle per call: a finished download advances the index and calls this again, until
// the list is used up and StageInstall takes over.
void ResPackageHandler::UpdateNextBundle()
{
    // Staged files are verified again rather than taken on their presence. If the first two of
    // three pass, the index moves to 2 and just the third is downloaded.
    while (m_NextIndex < m_UpdateList.size() &&
           Verify(stagedBundlePath(m_UpdateList[m_NextIndex].abName), m_UpdateList[m_NextIndex]))
    {
        ++m_NextIndex; // staged by an earlier try
        ++m_AlreadyUpdateFileCount;
    }
    if (m_NextIndex == m_UpdateList.size())
    {
        StageInstall();
        return;
    }
    // A copy, because the two callbacks below use it after this method has returned.
    const ABUnit unit = m_UpdateList[m_NextIndex];
    m_CurrentUpdateFile = unit.abName;
    Download(
        m_Package->GetABLocalRelativePath(unit.abName), m_Package->GetAssetUrl(unit.abName), unit.fileSize,
        [unit](const std::string& path) { return Verify(path, unit); },
        [this, unit](bool result)
        {
            if (!result)
            {
                Fail(unit.abName);
                return;
            }
            ++m_NextIndex;
            ++m_AlreadyUpdateFileCount;
            UpdateNextBundle();
        });
}

void ResPackageHandler::UpdateFromZip()
{
    m_CurrentUpdateFile = m_Package->zipFileName();
    // SafeArchive checks the entry names as part of the download, so an archive with an
    // unacceptable name fails before anything is unpacked.
    Download(m_Package->zipFileName(), m_Package->zipUrl(), 0, &SafeArchive,
             [this](bool result) { OnZipDownloaded(result); });
}

void ResPackageHandler::OnZipDownloaded(bool result)
{
    if (!result)
    {
        Fail(m_Package->zipFileName());
        return;
    }
    const std::string zipPath = stagingFolder() + m_Package->zipFileName();
    // Cancel recycles the loader but does not stop an unpacking job, so both callbacks check the
    // token before they touch the handler.
    std::weak_ptr<bool> alive = m_Alive;
    ZipMgr::S()->UnZip(
        zipPath, stagingFolder() + PathHelper::kExportBundles,
        [this, alive](const std::string&, const std::string&)
        {
            if (alive.lock())
                OnZipUnpacked();
        },
        [this, alive](const std::string&, const std::string&, const std::string& error)
        {
            if (alive.lock())
                Fail(m_Package->zipFileName() + " " + error);
        },
        {});
}

void ResPackageHandler::OnZipUnpacked()
{
    std::error_code ec;
    fs::remove(stagingFolder() + m_Package->zipFileName(), ec);
    // Just the bundles on the update list are verified and later moved; other entries of the
    // archive get no move and no record.
    for (const ABUnit& unit : m_UpdateList)
    {
        if (!Verify(stagedBundlePath(unit.abName), unit))
        {
            // The archive is already gone and the bad file goes too, so another try has to
            // download the archive again.
            fs::remove(stagedBundlePath(unit.abName), ec);
            Fail(unit.abName + " in " + m_Package->zipFileName());
            return;
        }
        ++m_AlreadyUpdateFileCount;
    }
    StageInstall();
}

void ResPackageHandler::StageInstall()
{
    std::vector<ResUpdateInstaller::Move> moves;
    std::vector<ResUpdateRecord::RecordCell> records;
    for (const ABUnit& unit : m_UpdateList)
    {
        const std::string relative = m_Package->GetABLocalRelativePath(unit.abName);
        // A bundle has the same relative path in staging and in the data folder, whereas the table
        // goes from the staging root into its package folder.
        moves.push_back({relative, relative});
        records.push_back({unit.abName, unit.md5, unit.buildTime, unit.fileSize});
    }
    // The table names the bundles, so moves carried out in this order do not put it in place ahead
    // of the files it refers to.
    moves.push_back({AssetDataPackage::kFileName,
                     m_Package->relativeLocalPackageFolder() + AssetDataPackage::kFileName}); // the table last
    if (!ResUpdateInstaller::Stage(m_Package->packageName(), moves, records))
    {
        Fail("install journal");
        return;
    }
    Log::i(fmt::format("[ResUpdate] {0}: {1} bundles verified, installed at the next start", m_Package->packageName(),
                       m_UpdateList.size()));
    m_CurrentUpdateFile.clear();
    // Emptied only on success and after the log line has used its size. A failed update keeps the
    // list, so StartUpdate can be called again without a new check.
    m_UpdateList.clear();
    m_LastUpdateFailed = false;
    m_UpdateResult = true;
    Finish(true);
}

void ResPackageHandler::Fail(const std::string& reason)
{
    Engine::Debug::LogError("Update Res Failed:" + m_Package->packageName() + " " + reason);
    m_LastUpdateFailed = true;
    m_UpdateResult = false;
    Finish(false);
}

void ResPackageHandler::Finish(bool result)
{
    m_Working = false;
    // The flag is cleared and the callback moved out before the call, so the client may start the
    // next operation from inside it. Nothing here touches m_Callback afterwards, which leaves a
    // newly set one intact.
    if (Callback callback = std::move(m_Callback))
        callback(result);
}

// Loads one file into the staging folder as a HotUpdateRes and reports through done. The order
// matters: Add2Load creates the resource, SetUpdateInfo gives it target, address and checker, and
// LoadAsync starts it.
void ResPackageHandler::Download(const std::string& relativeName, const std::string& url, int fileSize,
                                 std::function<bool(const std::string&)> checker, std::function<void(bool)> done)
{
    if (!m_Loader)
        m_Loader = ResLoader::Allocate("ResPackageHolder");
    const std::string name = HotUpdateRes::PREFIX_KEY + m_Package->packageName() + "/" + relativeName;
    std::weak_ptr<bool> alive = m_Alive;
    // Set before the listener is registered, because the listener ignores a notification whose
    // name is not the current one. Clearing it there also makes a repeated notification harmless.
    m_LoadingName = name;
    m_Loader->Add2Load(name,
                       [this, alive, name, done](bool result, IRes*)
                       {
                           if (!alive.lock() || m_LoadingName != name)
                               return;
                           m_LoadingName.clear();
                           // The next step adds to the loader, so it runs after the loader's own notification.
                           Engine::MainThreadDispatcher::Post(
                               [this, alive, name, done, result]
                               {
                                   // Cancel drops the loader together with the token, so a live
                                   // token also means that m_Loader is still set.
                                   if (!alive.lock())
                                       return;
                                   // Released before done runs, since done may start the next
                                   // download on this same loader.
                                   m_Loader->ReleaseRes(name);
                                   done(result);
                               });
                       });
    std::shared_ptr<HotUpdateRes> res = ResMgr::S()->GetRes<HotUpdateRes>(name);
    if (!res)
    {
        // Without a resource no notification will come, so failure is reported directly, and the
        // client's callback can run before CheckUpdateList or StartUpdate returns.
        m_LoadingName.clear();
        done(false);
        return;
    }
    res->SetUpdateInfo(stagingFolder() + relativeName, url, fileSize, std::move(checker));
    m_Loader->LoadAsync();
}

void ResPackageHandler::Cancel()
{
    // Replaced before the loader is recycled, so a notification raised by the recycling is ignored
    // as well.
    m_Alive = std::make_shared<bool>(true); // callbacks of what was running find their token expired
    if (m_Loader)
    {
        m_Loader->Recycle2Cache();
        m_Loader.reset();
    }
    m_LoadingName.clear();
    // The client is not told about a cancel. The update list and the staged files stay, so a later
    // StartUpdate can pick them up.
    m_Callback = nullptr;
    m_Working = false;
}

// Lists recorded bundles of this package that the server's table no longer names, and deletes
// nothing itself: with a and b recorded and a and c on the server, the result is b. Until a check
// has read a usable table m_RemoteBundles is empty, and every recorded bundle of the package is
// listed.
std::vector<std::string> ResPackageHandler::CalculateDeleteList() const
{
    std::vector<std::string> list;
    for (const ResUpdateRecord::RecordCell& cell : ResUpdateRecord::Load())
        if (AssetDataTable::GetPackageKeyFromABName(cell.name) == m_Package->packageName() &&
            std::find(m_RemoteBundles.begin(), m_RemoteBundles.end(), cell.name) == m_RemoteBundles.end())
            list.push_back(cell.name);
    return list;
}

void ResPackageHandler::Dump() const
{
    if (m_UpdateList.empty())
        Log::i("Not Need 2 Update:" + m_Package->packageName());
    for (const ABUnit& unit : m_UpdateList)
        Log::i("Need 2 Update:" + unit.ToString());
    for (const std::string& name : CalculateDeleteList())
        Log::i("Need 2 Delete:" + name);
}

} // namespace Lumo
