/*
 * Prepares a signed URL and a JSON body in the caller's turn, then hands both to a detached
 * coroutine that posts them on a later frame and logs the outcome. Send is static and takes its
 * strings by value, so the upload depends neither on this object nor on the caller's strings
 * staying alive.
 */
#include "GameScripts/Net/PostFCMToken.h"

#include "Engine/Net/WebRequest.h"
#include "Engine/Tasks/Tasks.h"
#include "GameScripts/Data/Constants.h"
#include "GameScripts/Data/SaveData.h"
#include "GameScripts/Utilities/GameUtilities.h"
#include "LumoFramework/Scripts/Framework/DebugModule/Log.h"
#include "NativeBridges/Tools/DeviceTools.h"

#include <ctime>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace
{

constexpr size_t kLoggedAnswerChars = 64;

} // namespace

void PostFCMToken::PostToken(const std::string& token, const std::string& location_info)
{
    const std::string base = Constants::PushCollectorUrl();
    const std::string key = Constants::PushCryptoKey();
    if (base.empty() || key.empty())
    {
        Lumo::Log::e("[PostFCMToken] no collector address or signing key in the build settings");
        return;
    }
    const std::string url =
        GameScripts::Core::Utilities::GameUtilities::GetSignWebRequestUrl(base + "/fcm/collect/", key);
    Send(url, GetPostBody(token, location_info)).Forget();
}

std::string PostFCMToken::GetPostBody(const std::string& token, const std::string& location_info) const
{
    // The ordered variant writes keys in the order they are added; plain nlohmann::json would sort
    // them.
    nlohmann::ordered_json body;
    body["uuid"] = Kelvo::Tools::DeviceTools::GetDevice();
    body["fcm_token"] = token;
    body["utc_offset"] = UtcOffset();
    body["location_info"] = location_info;
    body["platform"] = "android";
    // Sent as the text "1" or "0", not as a JSON boolean.
    body["push_flag"] = SaveData::UserNotificationOpened() ? "1" : "0";
    return body.dump();
}

std::string PostFCMToken::UtcOffset()
{
    // Loads the zone settings into the global timezone, so it must run before that is read.
    tzset();
    const long offset = -timezone; // seconds east of UTC, without daylight saving
    // The sign is split off so that no field prints its own minus. For an offset of -12600 the
    // magnitude gives 12600 / 3600 = 3 hours and 210 % 60 = 30 minutes, hence "-03:30:00".
    const long magnitude = offset < 0 ? -offset : offset;
    return fmt::format("{}{:02}:{:02}:{:02}", offset < 0 ? "-" : "", magnitude / 3600, magnitude / 60 % 60,
                       magnitude % 60);
}

Engine::Task<> PostFCMToken::Send(std::string url, std::string body)
{
    co_await Engine::Tasks::NextFrame();
    Lumo::Log::i("[PostFCMToken] " + url);
    // The size has to be read before the body is moved into the request.
    Lumo::Log::i(fmt::format("[PostFCMToken] body of {} bytes", body.size()));
    std::shared_ptr<Engine::WebRequest> request =
        Engine::WebRequest::Post(url, std::move(body), "application/json;charset=utf-8");
    request->SetTimeout(kTimeoutSeconds);
    co_await request->SendWebRequest();
    Lumo::Log::i(fmt::format("[PostFCMToken] {0}", request->responseCode()));
    const std::string answer = request->text().substr(0, kLoggedAnswerChars);
    if (request->result() == Engine::WebRequest::Result::Success)
    {
        Lumo::Log::i("[PostFCMToken] " + answer);
        Lumo::Log::i("[PostFCMToken] succeed");
    }
    else
    {
        // A failure without any body, such as a lost connection, logs the request's error text
        // instead.
        Lumo::Log::i("[PostFCMToken] " + (answer.empty() ? request->error() : answer));
        Lumo::Log::i("[PostFCMToken] error");
    }
}
