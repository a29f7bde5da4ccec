/*
 * Turns a download into a resource load. SetUpdateInfo has to supply the address and local path
 * before LoadAsync, which clears the way and queues the object with ResDownloader. Progress and
 * the outcome come back through the IDownloadTask methods and settle the load state. ReleaseRes
 * withdraws a load that is still under way.
 */
#include "LumoFramework/Scripts/Framework/ResModule/HotUpdateRes.h"

#include "LumoFramework/Scripts/Framework/ObjectPoolModule/ObjectPool.h"
#include "LumoFramework/Scripts/Framework/ResModule/ResDownloader.h"
#include "LumoFramework/Scripts/Framework/ResModule/ResFactory.h"

#include <filesystem>

namespace Lumo
{

std::shared_ptr<HotUpdateRes> HotUpdateRes::Allocate(const std::string& name)
{
    ResFactory::EnsureInit();
    std::shared_ptr<HotUpdateRes> res = ObjectPool<HotUpdateRes>::S()->Allocate();
    res->m_Name = name;
    return res;
}

void HotUpdateRes::SetUpdateInfo(const std::string& localPath, const std::string& url, int fileSize,
                                 OnDownloadValidCheck checker)
{
    m_LocalPath = localPath;
    m_Url = url;
    m_FileSize = fileSize;
    m_Checker = std::move(checker);
}

void HotUpdateRes::LoadAsync()
{
    // Without both an address and a local path the call returns early, leaving the state and any
    // old file untouched.
    if (!CheckLoadAble() || m_Url.empty() || m_LocalPath.empty())
        return;
    m_ResState = eResState::kLoading;
    m_DownloadSize = 0;
    DeleteOldResFile();
    ResDownloader::S()->AddDownloadTask(std::static_pointer_cast<HotUpdateRes>(shared_from_this()));
}

bool HotUpdateRes::OnValidCheck(const std::string& filePath)
{
    // With no checker set, every file is accepted.
    return !m_Checker || m_Checker(filePath);
}

void HotUpdateRes::SetDownloadProgress(int totalSize, int downloadedSize)
{
    m_TotalSize = totalSize;
    m_DownloadSize = downloadedSize;
}

void HotUpdateRes::DeleteOldResFile()
{
    // The error code overload keeps a failed removal from throwing; a file that does not exist is
    // no error.
    std::error_code ec;
    std::filesystem::remove(m_LocalPath, ec);
}

// A download that succeeds after the last holder has gone returns to waiting and is not announced
// as ready.
void HotUpdateRes::OnDownLoadResult(bool result)
{
    if (!result)
        OnResLoadFailed();
    else if (refCount() <= 0)
        m_ResState = eResState::kWaiting;
    else
        SetResState(eResState::kReady);
}

float HotUpdateRes::CalculateProgress() const
{
    // The casts avoid integer division: 256 of 1024 bytes gives 0.25, not 0. A total that is still
    // unknown gives 0 and is never divided by.
    return m_TotalSize > 0 ? static_cast<float>(m_DownloadSize) / static_cast<float>(m_TotalSize) : 0.0f;
}

bool HotUpdateRes::ReleaseRes()
{
    // The task has to leave the queue before the base class releases the resource, and the state
    // must no longer say loading by then.
    if (m_ResState == eResState::kLoading)
    {
        ResDownloader::S()->RemoveDownloadTask(this);
        m_ResState = eResState::kWaiting;
    }
    return AbstractRes::ReleaseRes();
}

void HotUpdateRes::Recycle2Cache()
{
    ObjectPool<HotUpdateRes>::S()->Recycle(std::static_pointer_cast<HotUpdateRes>(shared_from_this()));
}

void HotUpdateRes::OnCacheReset()
{
    AbstractRes::OnCacheReset();
    m_Url.clear();
    m_LocalPath.clear();
    m_TotalSize = m_DownloadSize = m_FileSize = 0;
    // Also frees whatever the checker captured, so a pooled object does not hold on to it.
    m_Checker = nullptr;
}

} // namespace Lumo
