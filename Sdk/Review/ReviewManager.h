#pragma once
// Desktop stand-in for the in-app review library. A desktop has no store to show a review card, so the flow is
// recorded (for tests) and logged: RequestReviewFlow logs "[InAppReview] request", LaunchReviewFlow logs
// "[InAppReview] launch"; each answers on the SDK's own thread after a latency, as the real library completes off
// the main thread. "<data>/sdk/review.json" ({"latencyMs": 50, "requestError": "PlayStoreNotFound"}) slows the
// answers or makes the request fail with that error; absent, the flow succeeds.
//
// Decisions:
// - Answers run on the analytics stand-ins' service thread (one SDK thread for the desktop's services); World::Reset
//   drops answers still queued and empties the record.
// - A bad file or member logs one warning and keeps the default.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Sdk::Review
{

enum class ReviewErrorCode
{
    NoError,
    PlayStoreNotFound,
    ErrorRequestingFlow,
    ErrorLaunchingFlow,
};

std::string_view EnumName(ReviewErrorCode code);

// The review information a successful request hands back; a launch needs it.
struct PlayReviewInfo
{
    int id = 0;
};

class ReviewManager
{
public:
    using RequestCallback = std::function<void(ReviewErrorCode, PlayReviewInfo)>;
    using LaunchCallback = std::function<void(ReviewErrorCode)>;

    void RequestReviewFlow(RequestCallback onSdkThread);
    void LaunchReviewFlow(PlayReviewInfo info, LaunchCallback onSdkThread);

    // "request" and "launch", in the order the calls were made.
    static std::vector<std::string> Calls();
    static std::string FilePath();
};

} // namespace Sdk::Review
