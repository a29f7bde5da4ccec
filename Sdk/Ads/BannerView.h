#pragma once
// The AdMob-style SDK's banner view. A load asks the simulated network (SimulatedNetwork.h) and answers on the SDK
// thread after the unit's latency: loaded, then impression recorded and paid while the view is shown (or at once
// when it is shown later), or load failed. Banners are recorded (shown, hidden), not drawn.
//
// Decisions:
// - The view counts as a live ad object from construction to Destroy; Destroy drops every listener.
#include "Sdk/Ads/AdmobTypes.h"
#include "Sdk/Ads/SdkEvent.h"

#include <atomic>
#include <memory>
#include <string>

namespace Sdk::Ads
{

class BannerView : public std::enable_shared_from_this<BannerView>
{
public:
    enum class AdPosition
    {
        Top,
        Bottom,
    };

    // An anchored adaptive banner as wide as the screen; `width` in density-independent pixels.
    static std::shared_ptr<BannerView> Create(const std::string& adUnitId, int width, AdPosition position);
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    SdkEvent<> OnBannerAdLoaded;
    SdkEvent<LoadAdError> OnBannerAdLoadFailed;
    SdkEvent<> OnAdImpressionRecorded;
    SdkEvent<AdValue> OnAdPaid;

    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    void Destroy();
    bool isShowing() const { return m_Showing; }
    AdPosition position() const { return m_Position; }
    ResponseInfo GetResponseInfo() const;

private:
    BannerView(std::string adUnitId, AdPosition position);
    void Impression();

    std::string m_UnitId;
    AdPosition m_Position;
    std::atomic<bool> m_Showing{true};
    std::atomic<bool> m_Loaded{false};
    std::atomic<bool> m_Impressed{false};
    std::atomic<bool> m_Destroyed{false};
    std::atomic<std::int64_t> m_EcpmMicros{0};
};

} // namespace Sdk::Ads
