#pragma once
// One fetch of the A/B experiment strategy: a signed GET of "<server>/api/game/experiment-config/?version=<version
// name>" with a 5 s time-out, one frame after the call. The answer's body, or nullopt.
//
// Decisions:
// - A connection or HTTP error, an exception, a missing server address or key (no request is sent) and a body over
//   kMaxAnswerBytes give nullopt; any other body is the result, JSON or not, for the caller to judge.
// - The signed URL is logged (it carries the signature, never the key).
#include "Engine/Tasks/Task.h"

#include <cstddef>
#include <optional>
#include <string>

class LoadAbTest
{
public:
    static constexpr int kTimeoutSeconds = 5;
    static constexpr std::size_t kMaxAnswerBytes = 256 * 1024;

    Engine::Task<std::optional<std::string>> LoadABTestAsync(const std::string& server, const std::string& cryptoKey);
};
