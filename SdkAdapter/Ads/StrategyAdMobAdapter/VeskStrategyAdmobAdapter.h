#pragma once
// The price-floor waterfall adapter: its interstitial and rewarded units form two queues in tier order ("V0"
// first) and only one tier of each queue is requested at a time; a tier that fails or times out hands over to the
// next; a pass that runs past the last tier is run again after a delay (10 s, then 30 s with Slow; else 2, 4, 8 s)
// until the retry count passes its maximum (2 with Slow, else 3). Periodic checks restart a queue that gave up or
// whose ad is no longer ready; closing an ad restarts its queue. With CacheNextInter one more interstitial tier is
// kept loaded below the first that loaded. The tier name of the last interstitial shown is saved as
// "vesk_inter_last" (plain preferences; deleted at every construction). Main thread only.
#include "SdkAdapter/Ads/StrategyAdMobAdapter/BaseAdmobStrategyAdapter.h"

class VeskStrategyAdmobAdapter final : public BaseAdmobStrategyAdapter
{
public:
    static constexpr const char* KEY_LAST_SHOW_AD = "vesk_inter_last";

    VeskStrategyAdmobAdapter(std::vector<std::shared_ptr<AdConfig>> configs, AdStrategyInfo info, bool removeAds,
                             bool skip, int checkDelayTime);

    void InitAds() override;
    void RemoveAds() override;
    void CheckAdState() override;
    void PreLoadAds(AdType type) override;
    void LoadAds(AdType, const std::string&) override {}
    std::string GetAdState(AdType adType, const std::string& adScene) override;
    AdList GetAds(AdType adType, const std::string& adScene, const std::string& adName) override;
    void ShowedInter(BaseAd* baseAd) override;
    void OnAdLoaded(BaseAd* ad) override;
    void OnAdLoadFailed(BaseAd* ad) override;
    void OnAdLoadTimeOut(BaseAd* ad) override;
    void OnAdClosed(BaseAd* ad) override;
    void UpdateSkip(bool skip);
    void DoCheckInterAdState();
    void DoCheckRewardAdState();

    int interIndex() const { return _interIndex; }
    int rewardIndex() const { return _rewardIndex; }
    int interRetryCount() const { return _interRetryCount; }
    int rewardRetryCount() const { return _rewardRetryCount; }
    bool isInterLoadFinished() const { return _isInterLoadFinished; }
    bool isRewardLoadFinished() const { return _isRewardLoadFinished; }

private:
    void LoadInterstitialAdQueue(bool retry);
    void LoadRewardAdQueue(bool retry);
    void LoadNextInterstitialAd();
    void LoadNextRewardAd();
    void NextTier(AdType type);
    // Delay before the next pass of a queue whose retry count is now `retryCount`.
    float RetryDelay(int retryCount) const;
    void StartInterCheck();
    void StartRewardCheck();
    bool cacheNextInter() const;
    bool slow() const;

    int _checkInterTimerId = -1;
    int _checkRewardTimerId = -1;
    int _interIndex = 0;
    int _rewardIndex = 0;
    int _interRetryCount = 0;
    int _rewardRetryCount = 0;
    bool _isInterLoadFinished = false;
    bool _isRewardLoadFinished = false;
    int _maxRetryCount = 0;
    AdList _inters;
    AdList _rewards;
    bool _skip = false;
    int _checkDelayTime = 0;
};
