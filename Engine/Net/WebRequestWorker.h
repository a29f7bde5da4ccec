#pragma once
// The one thread that runs every web transfer: a curl multi handle polled in a loop. Submit and Wake may be called
// from any thread; the loop wakes at once for new transfers and abort requests (curl_multi_wakeup) and at least
// once a second otherwise. A transfer whose abort flag is set is dropped by the worker at its next turn and marked
// finished without an answer. The thread starts with the first transfer and is stopped and joined at process exit;
// transfers still running then are dropped.
#include "Engine/Net/WebTransfer.h"

#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace Engine::detail
{

class WebRequestWorker
{
public:
    static WebRequestWorker& Instance();

    WebRequestWorker(const WebRequestWorker&) = delete;
    WebRequestWorker& operator=(const WebRequestWorker&) = delete;
    ~WebRequestWorker();

    void Submit(std::shared_ptr<WebTransfer> transfer);
    // Makes the loop look at the abort flags now.
    void Wake();

private:
    WebRequestWorker();
    void Run();

    void* m_Multi = nullptr; // CURLM*, kept out of this header
    std::mutex m_Mutex;
    std::vector<std::shared_ptr<WebTransfer>> m_Incoming;
    bool m_Stop = false;
    std::thread m_Thread;
};

} // namespace Engine::detail
