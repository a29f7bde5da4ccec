#pragma once
// The AdMob-style SDK's full-screen ad object, the base of InterstitialAd and RewardedAd. A load asks the
// simulated network (SimulatedNetwork.h) and answers on the SDK thread after the unit's latency, with an ad or a
// load error; a "hang" never answers. Show (main thread, as the real SDK requires) puts the ad on screen as an
// AdOverlay; its events are raised on the SDK thread: opened, impression recorded and paid when it appears, clicked,
// the reward (rewarded ads) and closed, or full-screen content failed when it cannot be shown.
//
// Decisions:
// - An ad shows once: after a show, or a failed show, CanShowAd is false. It is also false once the unit's expiry
//   has passed (steady clock from the moment of the fill) and after Destroy.
// - Destroy uncounts the ad (SimulatedNetwork's live count) and drops every listener, so no event reaches a caller
//   after it. Events already queued run against the emptied lists.
#include "Sdk/Ads/AdmobTypes.h"
#include "Sdk/Ads/SdkEvent.h"
#include "Sdk/Ads/SimulatedNetwork.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Sdk::Ads
{

class FullScreenAd : public std::enable_shared_from_this<FullScreenAd>
{
public:
    virtual ~FullScreenAd() = default;
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    SdkEvent<AdValue> OnAdPaid;
    SdkEvent<> OnAdImpressionRecorded;
    SdkEvent<> OnAdClicked;
    SdkEvent<> OnAdFullScreenContentOpened;
    SdkEvent<> OnAdFullScreenContentClosed;
    SdkEvent<AdError> OnAdFullScreenContentFailed;

    // Any thread.
    bool CanShowAd() const;
    void Destroy();
    ResponseInfo GetResponseInfo() const;
    const std::string& unitId() const { return m_UnitId; }

protected:
    using Made = std::function<std::shared_ptr<FullScreenAd>()>;
    using Answer = std::function<void(std::shared_ptr<FullScreenAd>, std::optional<LoadAdError>)>;

    FullScreenAd(std::string unitId, AdPlan plan);

    // Asks the network; `make` builds the ad on a fill (on the SDK thread).
    static void Request(const std::string& unitId, std::function<std::shared_ptr<FullScreenAd>(AdPlan)> make,
                        Answer answer);
    // Main thread.
    void ShowAs(bool rewarded, std::function<void(Reward)> onReward);

private:
    void Fail(int code, const std::string& message);

    std::string m_UnitId;
    AdPlan m_Plan;
    std::chrono::steady_clock::time_point m_Expires;
    std::atomic<bool> m_Shown{false};
    std::atomic<bool> m_Destroyed{false};
};

} // namespace Sdk::Ads
