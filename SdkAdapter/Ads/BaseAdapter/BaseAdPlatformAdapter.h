#pragma once
// One ad network of the configuration-driven manager (AdsMgr): its platform configuration and the ad units it
// created, by format, in creation order. The adapter owns its units; the manager's queues refer to the same ones.
// Main thread only.
#include "SdkAdapter/Ads/AdPlatformConfig.h"
#include "SdkAdapter/Ads/BaseAdapter/BaseAd.h"

#include <memory>
#include <vector>

class BaseAdPlatformAdapter : public std::enable_shared_from_this<BaseAdPlatformAdapter>
{
public:
    BaseAdPlatformAdapter() = default;
    virtual ~BaseAdPlatformAdapter() = default;
    BaseAdPlatformAdapter(const BaseAdPlatformAdapter&) = delete;
    BaseAdPlatformAdapter& operator=(const BaseAdPlatformAdapter&) = delete;

    virtual void Init(std::shared_ptr<AdPlatformConfig> config) = 0;
    virtual void InitAd(std::shared_ptr<AdConfig> config) = 0;

    // Banners, then interstitials, then rewarded ads, each list in order.
    void LoadAllAd();

    const std::shared_ptr<AdPlatformConfig>& PlatformConfig() const { return m_Config; }

    std::vector<std::shared_ptr<BaseAd>> bannerAds;
    std::vector<std::shared_ptr<BaseAd>> interAds;
    std::vector<std::shared_ptr<BaseAd>> rewardAds;
    bool inited = false;

protected:
    // Makes the unit of the configuration's format (none for another type), initialises it, appends it to its
    // format's list and files it with the manager.
    template <class RewardAd, class InterAd, class BannerAd>
    void MakeAd(std::shared_ptr<AdConfig> config)
    {
        switch (config->adType())
        {
        case AdType::Reward:
            return Adopt(std::make_shared<RewardAd>(std::move(config)), rewardAds);
        case AdType::Interstitial:
            return Adopt(std::make_shared<InterAd>(std::move(config)), interAds);
        case AdType::Banner:
            return Adopt(std::make_shared<BannerAd>(std::move(config)), bannerAds);
        case AdType::All:
            return;
        }
    }

    std::shared_ptr<AdPlatformConfig> m_Config;

private:
    static void Adopt(std::shared_ptr<BaseAd> ad, std::vector<std::shared_ptr<BaseAd>>& list);
};
