#pragma once
// The configuration-driven path's AdMob banner unit: the view is made, subscribed and loaded by the first show
// (an anchored adaptive banner at the bottom, as wide as the screen in portrait); every show shows it again.
// Loads only log. Main thread; the view's callbacks are handed to it.
#include "Sdk/Ads/BannerView.h"
#include "SdkAdapter/Ads/BaseAdapter/AdapterBaseAd.h"

#include <memory>

class AdmobBanner final : public AdapterBaseAd
{
public:
    static constexpr int kPortraitWidth = 360;

    using AdapterBaseAd::AdapterBaseAd;
    ~AdmobBanner() override;

    void Init(std::shared_ptr<AdConfig> config) override;
    void LoadAd() override;
    bool IsReady(bool) override { return true; }
    bool ShowAd() override;
    void HideAd() override;
    void DestroyAd() override;

    bool hasView() const { return m_BannerView != nullptr; }

private:
    void CreateView();
    void OnPaid(const Sdk::Ads::AdValue& value);

    std::shared_ptr<Sdk::Ads::BannerView> m_BannerView;
};
