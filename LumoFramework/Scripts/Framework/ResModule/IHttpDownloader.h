#pragma once
// A downloader of one file at a time and the callbacks of one download. The checker is asked about the complete
// temporary file before it is moved to the local path; a file it refuses is deleted and the download fails.
#include <cstdint>
#include <functional>
#include <string>

namespace Lumo
{

using OnDownloadFinished = std::function<void(const std::string& localPath)>;
using OnDownloadError = std::function<void(const std::string& error)>;
using OnDownloadProgress = std::function<void(int64_t totalSize, int64_t downloadedSize)>;
using OnDownloadBegin = std::function<void(int64_t totalSize)>;
using OnDownloadValidCheck = std::function<bool(const std::string& filePath)>;

class IHttpDownloader
{
public:
    virtual ~IHttpDownloader() = default;

    // `fileSize` is the size the finished file must have (0: not known). False when the task was refused.
    virtual bool AddDownloadTask(const std::string& uri, const std::string& localPath, int64_t fileSize,
                                 OnDownloadProgress onProgress, OnDownloadError onError, OnDownloadFinished onFinished,
                                 OnDownloadBegin onBegin, OnDownloadValidCheck checker, bool logError) = 0;
    virtual bool isBusy() const = 0;
    // Ends the running download without calling its callbacks; the partial file stays for a later resume.
    virtual void Cancel() = 0;
};

} // namespace Lumo
