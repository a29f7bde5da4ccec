#pragma once
// A resource that is fetched from an address: what a downloader asks it (where from, where a copy would go, whether
// it is still wanted, how large it is) and how it is told about progress and the result.
#include <cstdint>
#include <string>

namespace Lumo
{

class IDownloadTask
{
public:
    virtual ~IDownloadTask() = default;

    virtual const std::string& url() const = 0;
    virtual std::string localResPath() const = 0;
    virtual bool needDownload() const = 0;
    virtual bool logError() const = 0;
    virtual int fileSize() const = 0;

    // Whether the complete downloaded file at `filePath` may be used.
    virtual bool OnValidCheck(const std::string& filePath) = 0;
    virtual void SetDownloadProgress(int totalSize, int downloadedSize) = 0;
    virtual void DeleteOldResFile() = 0;
    virtual void OnDownLoadResult(bool result) = 0;
};

} // namespace Lumo
