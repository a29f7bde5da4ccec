/*
 * Fetches the experiment answer as raw text and leaves parsing to the caller. The coroutine checks
 * its settings, signs the address, sends one request with a timeout and returns the body. Each
 * handled failure is logged and answered with nullopt, so the caller has a single case to test.
 */
#include "GameScripts/Net/LoadAbTest.h"

#include "Engine/Net/WebRequest.h"
#include "Engine/Tasks/Tasks.h"
#include "GameScripts/Utilities/AppUtilities.h"
#include "GameScripts/Utilities/GameUtilities.h"
#include "LumoFramework/Scripts/Framework/DebugModule/Log.h"

#include <exception>
#include <fmt/format.h>

namespace
{

// Free of the LoadAbTest object, which callers may drop while the fetch runs.
Engine::Task<std::optional<std::string>> Fetch(std::string server, std::string cryptoKey)
{
    try
    {
        // Even a missing address is reported a frame later, not within the call itself.
        co_await Engine::Tasks::NextFrame();
        if (server.empty() || cryptoKey.empty())
        {
            Lumo::Log::e("[ABTest] no experiment server address or signing key in the build settings");
            co_return std::nullopt;
        }
        const std::string url = GameScripts::Core::Utilities::GameUtilities::GetSignWebRequestUrl(
            server + "/api/game/experiment-config/?version=" + AppUtilities::GetAppVersionName(), cryptoKey);
        Lumo::Log::i("[ABTest] Api Url = " + url);
        std::shared_ptr<Engine::WebRequest> request = Engine::WebRequest::Get(url);
        request->SetTimeout(LoadAbTest::kTimeoutSeconds);
        request->SendWebRequest();
        co_await request;
        // This judges the transfer only; the "code" field inside the answer is not looked at here.
        if (request->result() != Engine::WebRequest::Result::Success)
        {
            Lumo::Log::w("[ABTest] request failed: " + request->error());
            co_return std::nullopt;
        }
        // An answer of exactly the limit passes. A longer one is refused whole, since JSON cut
        // short would not parse.
        if (request->text().size() > LoadAbTest::kMaxAnswerBytes)
        {
            Lumo::Log::w(fmt::format("[ABTest] answer of {} bytes refused, over {}", request->text().size(),
                                     LoadAbTest::kMaxAnswerBytes));
            co_return std::nullopt;
        }
        co_return request->text();
    }
    catch (const std::exception& e)
    {
        Lumo::Log::w(std::string("[ABTest] request failed: ") + e.what());
        co_return std::nullopt;
    }
}

} // namespace

Engine::Task<std::optional<std::string>> LoadAbTest::LoadABTestAsync(const std::string& server,
                                                                     const std::string& cryptoKey)
{
    // Fetch takes its strings by value, so the coroutine owns copies and the caller's strings may
    // go once this returns.
    return Fetch(server, cryptoKey);
}
