#pragma once
// One file of a resource update (a package's remote table, a bundle or a package archive) as a resource:
// "HotUpdateRes:"
// + its package-relative name. Its load is a download through the download queue into its local path; it holds no
// engine asset, and a ready resource means the verified file is at that path.
//
// Decisions:
// - LoadAsync deletes an old file at the local path (never the partial ".temp" beside it, which the downloader
//   continues from), so a ready state always means this download's file.
// - Releasing the resource, even while it loads, takes its task off the queue (and ends it when it runs).
// Main thread only.
#include "LumoFramework/Scripts/Framework/ResModule/AbstractRes.h"
#include "LumoFramework/Scripts/Framework/ResModule/IDownloadTask.h"
#include "LumoFramework/Scripts/Framework/ResModule/IHttpDownloader.h"

#include <memory>
#include <string>

namespace Lumo
{

class HotUpdateRes : public AbstractRes, public IDownloadTask
{
public:
    static constexpr const char* PREFIX_KEY = "HotUpdateRes:";

    static std::shared_ptr<HotUpdateRes> Allocate(const std::string& name);

    // `fileSize` is what the finished file must weigh (0: unknown); `checker` accepts or refuses it.
    void SetUpdateInfo(const std::string& localPath, const std::string& url, int fileSize,
                       OnDownloadValidCheck checker);

    bool LoadSync() override { return false; }
    void LoadAsync() override;

    const std::string& url() const override { return m_Url; }
    std::string localResPath() const override { return m_LocalPath; }
    bool needDownload() const override { return refCount() > 0; }
    bool logError() const override { return true; }
    int fileSize() const override { return m_FileSize; }
    bool OnValidCheck(const std::string& filePath) override;
    void SetDownloadProgress(int totalSize, int downloadedSize) override;
    void DeleteOldResFile() override;
    void OnDownLoadResult(bool result) override;

    bool ReleaseRes() override;
    void Recycle2Cache() override;
    void OnCacheReset() override;

protected:
    float CalculateProgress() const override;

private:
    std::string m_Url;
    int m_TotalSize = 0;
    int m_DownloadSize = 0;
    std::string m_LocalPath;
    int m_FileSize = 0;
    OnDownloadValidCheck m_Checker;
};

} // namespace Lumo
