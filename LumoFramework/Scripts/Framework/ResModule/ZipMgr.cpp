/*
 * Extracts archive files on one thread per job, and archives held in memory directly on the
 * caller's thread. UnZip starts a worker whose thread only publishes counters, flags and an error
 * text; the manager's Update turns these into callbacks and removes finished workers. Standard
 * exceptions thrown during extraction are caught on each path and become an error callback, false
 * or an empty result.
 */
#include "LumoFramework/Scripts/Framework/ResModule/ZipMgr.h"

#include "Engine/Core/Debug.h"
#include "LumoFramework/Scripts/Tools/ZipUtility.h"

namespace Lumo
{

ZipMgr::ZipWorker::ZipWorker(std::string zipFilePath, std::string outDirPath, OnZipFinished finished, OnZipError error,
                             OnZipProgress progress)
    : m_ZipFilePath(std::move(zipFilePath)), m_OutDirPath(std::move(outDirPath)), m_OnZipFinished(std::move(finished)),
      m_OnZipError(std::move(error)), m_OnZipProgress(std::move(progress))
{
}

ZipMgr::ZipWorker::~ZipWorker()
{
    // Destroying a std::thread that is still joinable ends the process; the test covers a worker
    // that was never started.
    if (m_Thread.joinable())
        m_Thread.join();
}

void ZipMgr::ZipWorker::Start()
{
    m_Thread = std::thread([this] { Work(); });
}

void ZipMgr::ZipWorker::Work()
{
    // An exception leaving a thread's function would terminate the process, so failures are
    // carried to the main thread as text.
    try
    {
        // The count is stored before extraction begins so that Percent has its divisor when
        // entries start to complete.
        m_FileTotalCount.store(ZipUtility::CountEntries(m_ZipFilePath), std::memory_order_relaxed);
        ZipUtility::Progress progress;
        progress.createFolders = true;
        progress.onProcess = [this](int64_t processed, int64_t total)
        {
            m_CurFileProcessByteCount.store(processed, std::memory_order_relaxed);
            // When the total is unknown the processed count stands in for it: 500 bytes of total 0
            // are stored as 500 of 500, which Percent reads as 1.
            m_CurFileTotalByteCount.store(total > 0 ? total : processed, std::memory_order_relaxed);
        };
        progress.onCompletedFile = [this] { m_FileCompletedCount.fetch_add(1, std::memory_order_relaxed); };
        ZipUtility::Unzip(m_ZipFilePath, m_OutDirPath, "", progress);
    }
    catch (const std::exception& e)
    {
        Engine::Debug::LogError(e.what());
        {
            std::lock_guard lock(m_ErrorLock);
            m_ErrorMsg = e.what();
        }
        m_IsError.store(true, std::memory_order_release);
    }
    // This is reached after success and failure alike; without it the worker would never leave the
    // manager's list.
    m_IsFinish.store(true, std::memory_order_release);
}

float ZipMgr::ZipWorker::Percent() const
{
    // A single-entry archive is measured in bytes, since counting entries would jump from 0 to 1.
    // Otherwise entries are counted, so 3 of 4 gives 0.75.
    if (m_FileTotalCount.load(std::memory_order_relaxed) == 1)
    {
        const int64_t total = m_CurFileTotalByteCount.load(std::memory_order_relaxed);
        return total > 0 ? static_cast<float>(m_CurFileProcessByteCount.load(std::memory_order_relaxed)) /
                               static_cast<float>(total)
                         : 0.0f;
    }
    const int64_t files = m_FileTotalCount.load(std::memory_order_relaxed);
    return files > 0
               ? static_cast<float>(m_FileCompletedCount.load(std::memory_order_relaxed)) / static_cast<float>(files)
               : 0.0f;
}

bool ZipMgr::ZipWorker::Update()
{
    const bool finished = isFinish();
    if (m_IsError.load(std::memory_order_acquire))
    {
        std::string message;
        {
            std::lock_guard lock(m_ErrorLock);
            message = m_ErrorMsg;
        }
        // The error can be seen a frame before the finish flag. Dropping the callbacks first means
        // a second step on the same worker reports nothing more.
        OnZipError onError = std::move(m_OnZipError);
        DropCallbacks();
        if (onError)
            onError(m_ZipFilePath, m_OutDirPath, message);
        return finished;
    }
    if (m_OnZipProgress)
        m_OnZipProgress(m_ZipFilePath, m_OutDirPath, Percent());
    if (finished)
    {
        OnZipFinished onFinished = std::move(m_OnZipFinished);
        DropCallbacks();
        if (onFinished)
            onFinished(m_ZipFilePath, m_OutDirPath);
    }
    return finished;
}

void ZipMgr::ZipWorker::DropCallbacks()
{
    m_OnZipFinished = nullptr;
    m_OnZipError = nullptr;
    m_OnZipProgress = nullptr;
}

void ZipMgr::UnZip(const std::string& zipFilePath, const std::string& outDirPath, OnZipFinished finished,
                   OnZipError error, OnZipProgress progress)
{
    auto worker = std::make_unique<ZipWorker>(zipFilePath, outDirPath, std::move(finished), std::move(error),
                                              std::move(progress));
    // The thread holds the worker's address, which does not change when the owning pointer moves
    // into the list or the list grows.
    worker->Start();
    m_ZipWorkerList.push_back(std::move(worker));
}

void ZipMgr::Update()
{
    // Going from last to first means an erase shifts only workers already visited; those added by
    // a callback wait for the next frame.
    for (size_t i = m_ZipWorkerList.size(); i-- > 0;)
    {
        // A callback may start another extraction, which appends to the list; index i stays valid.
        if (m_ZipWorkerList[i]->Update())
            m_ZipWorkerList.erase(m_ZipWorkerList.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

bool ZipMgr::UnZipData(std::span<const uint8_t> inputData, const std::string& outDirPaht)
{
    try
    {
        // Extraction blocks the caller until it ends, and no progress callback is set.
        ZipUtility::Progress progress;
        progress.createFolders = true;
        ZipUtility::Unzip(inputData, outDirPaht, "", progress);
        return true;
    }
    catch (const std::exception& e)
    {
        Engine::Debug::LogError(std::string("Unzip Data error: ") + e.what());
        return false;
    }
}

std::vector<uint8_t> ZipMgr::UnZipData(std::span<const uint8_t> inputData)
{
    try
    {
        return ZipUtility::ReadFirstEntry(inputData);
    }
    catch (const std::exception& e)
    {
        Engine::Debug::LogError(std::string("Unzip Data error: ") + e.what());
        return {};
    }
}

} // namespace Lumo
