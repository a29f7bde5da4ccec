#pragma once
// One IP-geolocation look-up: an unsigned GET of "<IpUrl>/json/?key=<IpApiKey>" (both build settings) raced
// against a time-out. The reply text, or nullopt; nothing is logged (the URL carries the key and the reply the
// player's address).
// Decisions:
// - Only a reply that is a JSON object with a non-empty text "countryCode" counts as an answer; any other body of
//   a successful request (a captive portal's page, the service's failure status) gives nullopt, so callers never
//   cache it.
// - The time-out counts unscaled time, so a paused game (time scale 0) still gives up; the request is aborted.
// - A missing base address or key gives nullopt without a request.
#include "Engine/Tasks/Task.h"

#include <cstddef>
#include <optional>
#include <string>

class LoadIp
{
public:
    static constexpr std::size_t kMaxReplyBytes = 64 * 1024;

    // `timeout` in seconds.
    Engine::Task<std::optional<std::string>> LoadIPAsync(int timeout);

    // Whether `body` is a usable geolocation reply.
    static bool IsUsableReply(const std::string& body);
};
