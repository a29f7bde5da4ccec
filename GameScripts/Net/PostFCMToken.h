#pragma once
// One upload of the push token to the maker's token collector: a signed POST of "<collector>/fcm/collect/" with a
// JSON body (device id, token, standard UTC offset, the cached IP reply, platform, notification switch), 10 s
// time-out. The answer is only logged.
//
// Decisions:
// - At the default log mask the body is logged by its length only and answers by their code and a short prefix,
//   since the body carries the token and the player's location.
// - A missing collector address or signing key (build settings) sends nothing, with one error line.
#include "Engine/Tasks/Task.h"

#include <string>

class PostFCMToken
{
public:
    static constexpr int kTimeoutSeconds = 10;

    // Starts the upload (fire and forget) and returns at once.
    void PostToken(const std::string& token, const std::string& location_info);
    std::string GetPostBody(const std::string& token, const std::string& location_info) const;
    // The device's standard (non-daylight) offset from UTC, [-]hh:mm:ss.
    static std::string UtcOffset();

private:
    static Engine::Task<> Send(std::string url, std::string body);
};
