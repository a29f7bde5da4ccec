#pragma once
// The advertising-id plug-in's reader: answers each request through the callback proxy's
// onResult(String id, boolean limitAdTracking) on its own worker thread, a short delay after the request, as
// the phone's reader answers from a background thread once the play-services call returns.
// The worker starts with the first request; destruction stops it, drops answers not yet given and joins it.
// The worker owns the queue state with the reader, so the reader may even be released from inside an answer.
#include "Engine/Android/JavaValue.h"
#include "Sdk/Android/StableId.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace Sdk
{

class AdvertisingIdReader
{
public:
    AdvertisingIdReader(std::shared_ptr<StableId> id, bool limitAdTracking, std::chrono::milliseconds delay);
    ~AdvertisingIdReader();
    AdvertisingIdReader(const AdvertisingIdReader&) = delete;
    AdvertisingIdReader& operator=(const AdvertisingIdReader&) = delete;

    void Read(Engine::JavaProxyPtr callback);

private:
    struct Pending
    {
        Engine::JavaProxyPtr callback;
        std::chrono::steady_clock::time_point due;
    };

    struct State
    {
        std::shared_ptr<StableId> id;
        bool limitAdTracking = false;
        std::chrono::milliseconds delay{};
        std::mutex mutex;
        std::condition_variable wake;
        std::deque<Pending> queue;
        bool stopping = false;
    };

    static void Run(const std::shared_ptr<State>& state);
    static void Answer(State& state, const Engine::JavaProxyPtr& callback);

    std::shared_ptr<State> m_State;
    std::thread m_Worker;
};

} // namespace Sdk
