#pragma once
// One package's update: fetch the server's table of the package, list the bundles that are newer there, fetch them
// (one by one, or as the package's archive when an archive server is set) into the package's staging folder,
// verify each, and stage the install for the next start (ResUpdateInstaller).
//
// Decisions:
// - Outside input is checked before any file is written or deleted: the remote table must read as one package of
//   this package's key whose bundles all belong to it (bundle names are checked by the table reader: no absolute
//   path, "..", backslash or empty part), and every bundle must carry a digest and a size; every archive entry name
//   is checked the same way before the archive is unpacked. A table or archive failing a check is refused whole.
// - Each bundle is verified by its size and by the digest the table carries. That digest is MD5, kept because the
//   build tool and the servers write it: it catches damaged and truncated files, not a forged table (whoever can
//   change the table can change its digests); authenticity rests on the https transport.
// - A bundle already staged and verified by an earlier, interrupted try is not fetched again; a partial file is
//   continued (HttpDownloaderMgr). Nothing reaches the resource folder before the whole package is verified.
// - While an install waits for the next start, the package reports nothing to update.
// Main thread only.
#include "LumoFramework/Scripts/Framework/ResModule/ABUnit.h"
#include "LumoFramework/Scripts/Framework/ResModule/ResPackage.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Lumo
{

class ResLoader;

class ResPackageHandler
{
public:
    using Callback = std::function<void(bool result)>;

    explicit ResPackageHandler(std::shared_ptr<ResPackage> package);
    ~ResPackageHandler();
    ResPackageHandler(const ResPackageHandler&) = delete;
    ResPackageHandler& operator=(const ResPackageHandler&) = delete;

    const ResPackage& package() const { return *m_Package; }
    bool isWorking() const { return m_Working; }
    bool needUpdate() const { return !m_UpdateList.empty(); }
    int needUpdateFileCount() const { return static_cast<int>(m_UpdateList.size()); }
    int64_t needUpdateFileSize() const;
    int alreadyUpdateFileCount() const { return m_AlreadyUpdateFileCount; }
    int64_t alreadyUpdateFileSize() const;
    const std::string& currentUpdateFile() const { return m_CurrentUpdateFile; }
    bool updateResult() const { return m_UpdateResult; }
    const std::vector<ABUnit>& updateList() const { return m_UpdateList; }

    void CheckUpdateList(Callback callback);
    void StartUpdate(Callback callback);
    // Stops a running check or update; the files staged so far stay for the next try.
    void Cancel();
    // The downloaded bundles of this package the remote table no longer names.
    std::vector<std::string> CalculateDeleteList() const;
    void Dump() const;

private:
    void ApplyUpdateRecord();
    void OnRemoteABConfigDownloadFinish(bool result);
    bool ProcessRemoteABConfig();
    void UpdateNextBundle();
    void UpdateFromZip();
    void OnZipDownloaded(bool result);
    void OnZipUnpacked();
    void StageInstall();
    void Finish(bool result);
    void Fail(const std::string& reason);
    // Fetches `relativeName` from `url` into the staging folder through the loader.
    void Download(const std::string& relativeName, const std::string& url, int fileSize,
                  std::function<bool(const std::string&)> checker, std::function<void(bool)> done);

    std::string stagingFolder() const;
    std::string stagedBundlePath(const std::string& abName) const;
    std::string remoteTablePath() const;

    std::shared_ptr<ResPackage> m_Package;
    std::shared_ptr<ResLoader> m_Loader;
    std::string m_LoadingName;
    std::vector<ABUnit> m_UpdateList;
    std::vector<std::string> m_RemoteBundles;
    size_t m_NextIndex = 0;
    int m_AlreadyUpdateFileCount = 0;
    std::string m_CurrentUpdateFile;
    bool m_UpdateResult = false;
    bool m_LastUpdateFailed = false;
    bool m_Working = false;
    Callback m_Callback;
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

} // namespace Lumo
