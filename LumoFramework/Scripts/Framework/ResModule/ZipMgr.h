#pragma once
// Archive extraction on worker threads with progress callbacks (used by the resource update facility), and
// extraction of archives held in memory. A component singleton; each frame it runs the main-thread step of every
// worker, last to first, and drops the workers that have finished.
//
// Decisions:
// - Entries that would leave the output folder are skipped with a warning line (ZipUtility), in every entry point.
// - A worker's counters and flags are atomics; the error flag and message are published before the finish flag
//   (release/acquire), and the step reads the finish flag first, so a finish seen in a frame always comes with its
//   error state, and the finish callback is never skipped.
// - A worker joins its thread when it is dropped; destroying the manager (World::Reset) waits for running
//   extractions to end, so no thread outlives the objects it writes.
// Callbacks run on the main thread.
#include "LumoFramework/Scripts/Framework/SingletonModule/TMonoSingleton.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace Lumo
{

class ZipMgr : public TMonoSingleton<ZipMgr>
{
public:
    using OnZipFinished = std::function<void(const std::string& zipFilePath, const std::string& m_OutDirPath)>;
    using OnZipError = std::function<void(const std::string& zipFilePath, const std::string& m_OutDirPath,
                                          const std::string& errorMsg)>;
    using OnZipProgress =
        std::function<void(const std::string& zipFilePath, const std::string& m_OutDirPath, float percent)>;

    class ZipWorker
    {
    public:
        ZipWorker(std::string zipFilePath, std::string outDirPath, OnZipFinished finished, OnZipError error,
                  OnZipProgress progress);
        ~ZipWorker();
        ZipWorker(const ZipWorker&) = delete;
        ZipWorker& operator=(const ZipWorker&) = delete;

        void Start();
        void Stop() {}
        bool isFinish() const { return m_IsFinish.load(std::memory_order_acquire); }
        // The main-thread step; true when the worker had finished at the start of the step.
        bool Update();

    private:
        void Work();
        float Percent() const;
        void DropCallbacks();

        std::string m_ZipFilePath;
        std::string m_OutDirPath;
        OnZipFinished m_OnZipFinished;
        OnZipError m_OnZipError;
        OnZipProgress m_OnZipProgress;
        std::thread m_Thread;
        std::atomic<bool> m_IsFinish{false};
        std::atomic<bool> m_IsError{false};
        std::mutex m_ErrorLock;
        std::string m_ErrorMsg;
        std::atomic<int64_t> m_FileTotalCount{0};
        std::atomic<int64_t> m_FileCompletedCount{0};
        std::atomic<int64_t> m_CurFileProcessByteCount{0};
        std::atomic<int64_t> m_CurFileTotalByteCount{0};
    };

    void OnSingletonInit() override {}
    void Update() override;

    void UnZip(const std::string& zipFilePath, const std::string& outDirPath, OnZipFinished finished, OnZipError error,
               OnZipProgress progress);
    bool UnZipData(std::span<const uint8_t> inputData, const std::string& outDirPaht);
    // The bytes of the archive's first entry; empty with an error line on failure.
    std::vector<uint8_t> UnZipData(std::span<const uint8_t> inputData);

    size_t workerCount() const { return m_ZipWorkerList.size(); }

private:
    std::vector<std::unique_ptr<ZipWorker>> m_ZipWorkerList;
};

} // namespace Lumo
