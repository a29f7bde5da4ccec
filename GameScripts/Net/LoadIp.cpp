/*
 * Races a web request against a timer and turns whichever ends first into the result. LoadIPAsync
 * forwards to the free coroutine Lookup, which waits a frame, checks the settings, starts both
 * tasks and passes a finished reply through IsUsableReply. Failures, including a thrown
 * std::exception, end as nullopt.
 */
#include "GameScripts/Net/LoadIp.h"

#include "Engine/Net/WebRequest.h"
#include "Engine/Tasks/CancellationTokenSource.h"
#include "Engine/Tasks/Tasks.h"
#include "GameScripts/Data/Constants.h"

#include <exception>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

namespace
{

// Wraps the wait in a Task so it can share a vector with the timer. The by-value pointer keeps the
// request alive while this coroutine waits.
Engine::Task<> WaitDone(std::shared_ptr<Engine::WebRequest> request)
{
    co_await request;
}

Engine::Task<> Timeout(int seconds, Engine::CancellationToken token)
{
    // g++ 12 destroys owning temporaries of a co_await operand twice: the wait is made beforehand.
    Engine::Tasks::WaitAwaiter delay =
        Engine::Tasks::Delay(static_cast<float>(seconds), Engine::DelayType::Unscaled, token);
    co_await delay;
}

} // namespace

bool LoadIp::IsUsableReply(const std::string& body)
{
    if (body.empty() || body.size() > kMaxReplyBytes)
        return false;
    // With the last argument false, malformed text gives a discarded value instead of an
    // exception, and the object test below rejects it.
    const nlohmann::json reply = nlohmann::json::parse(body, nullptr, false);
    if (!reply.is_object())
        return false;
    auto code = reply.find("countryCode");
    return code != reply.end() && code->is_string() && !code->get<std::string>().empty();
}

// Free of the LoadIp object, which callers may drop while the look-up runs.
static Engine::Task<std::optional<std::string>> Lookup(int timeout)
{
    try
    {
        co_await Engine::Tasks::NextFrame();
        const std::string base = Constants::IpUrl();
        const std::string key = Constants::IpApiKey();
        if (base.empty() || key.empty())
            co_return std::nullopt;
        auto request = Engine::WebRequest::Get(base + "/json/?key=" + key);
        request->SendWebRequest();
        Engine::CancellationTokenSource delay;
        std::vector<Engine::Task<>> race;
        // The order fixes the index WhenAny returns: 0 is the request, 1 the time-out.
        race.push_back(WaitDone(request));
        race.push_back(Timeout(timeout, delay.Token()));
        Engine::Task<std::size_t> any = Engine::Tasks::WhenAny(std::move(race));
        const std::size_t first = co_await any;
        if (first != 0)
        {
            request->Abort();
            co_return std::nullopt;
        }
        // The timer lost the race but would otherwise keep waiting for its full time.
        delay.Cancel();
        if (request->result() != Engine::WebRequest::Result::Success || !LoadIp::IsUsableReply(request->text()))
            co_return std::nullopt;
        co_return request->text();
    }
    catch (const std::exception&)
    {
        co_return std::nullopt;
    }
}

Engine::Task<std::optional<std::string>> LoadIp::LoadIPAsync(int timeout)
{
    return Lookup(timeout);
}
