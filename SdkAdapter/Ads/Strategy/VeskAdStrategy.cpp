/*
 * Spreads AdMob units over up to three adapters and presents them as one strategy. The constructor
 * fills _adapters in a fixed order, which is also the priority: readiness and show requests stop
 * at the first adapter that accepts, while loading, hiding and state calls go to each of them.
 * Adapter events return through Subscribe to the base class, and OnAdShow additionally tells the
 * adapters about a shown interstitial. Delayed work is guarded by _alive, since its timers can
 * outlast the strategy.
 */
#include "SdkAdapter/Ads/Strategy/VeskAdStrategy.h"

#include "LumoFramework/Scripts/Framework/TimerModule/Timer.h"
#include "SdkAdapter/Ads/StrategyAdMobAdapter/StrategyAdmobAdapter.h"
#include "SdkAdapter/Ads/StrategyAdMobAdapter/VeskStrategyAdmobAdapter.h"
#include "SdkAdapter/Ads/Utils/AdsLog.h"
#include "SdkAdapter/Ads/Utils/StrategyAdsUtils.h"

namespace
{

// Passed to the adapter of the third list; the adapter of the first list gets 0 in the same place.
constexpr int kSecondQueueCheckDelay = 30;
constexpr float kResumeNormalDelay = 30.0f;

} // namespace

VeskAdStrategy::VeskAdStrategy(std::shared_ptr<AdPlatformConfig> platformConfig, bool removeAds,
                               AdStrategyInfo strategy, int level)
    : BaseAdStrategy(std::move(platformConfig), strategy, removeAds), _level(level), _strategyInfo(strategy)
{
    // Here config is the base member; the parameter platformConfig has already been moved from. On
    // another platform the strategy stays without adapters: shows and readiness answer false, and
    // GetAdState gives an empty string.
    if (config->platform() != AdPlatform::Admob)
        return;
    // Indexes 0, 1 and 2 are read below, so the result must hold at least three lists; an empty
    // list is fine and just makes no adapter.
    std::vector<AdConfigList> lists =
        StrategyAdsUtils::FormatAdmobAdConfigs(*config, AdPlatform::Admob, strategy.loadStrategy);
    for (std::size_t i = 0; i < lists.size(); ++i)
    {
        AdsLog::Log("Admob config id = " + std::to_string(i) + ", count = " + std::to_string(lists[i].size()));
        for (const std::shared_ptr<AdConfig>& ad : lists[i])
            AdsLog::Log("ad config: " + ad->GetAdName() + ", " + std::string(EnumName(ad->adType())) + ", " +
                        ad->adUnit);
    }
    if (!lists[0].empty())
    {
        _veskAdapter = std::make_shared<VeskStrategyAdmobAdapter>(lists[0], adStrategyInfo, isRemoveAds, false, 0);
        // The push order sets the priority: first list, second list, third list. An adapter is
        // kept both here and in its own member, because UpdateLevel treats the kinds differently.
        _adapters.push_back(_veskAdapter);
    }
    if (!lists[1].empty())
    {
        _adapter = std::make_shared<StrategyAdmobAdapter>(lists[1], adStrategyInfo, isRemoveAds, false);
        _adapters.push_back(_adapter);
    }
    if (!lists[2].empty())
    {
        _veskAdapter2 = std::make_shared<VeskStrategyAdmobAdapter>(lists[2], adStrategyInfo, isRemoveAds, false,
                                                                   kSecondQueueCheckDelay);
        _adapters.push_back(_veskAdapter2);
    }
    for (const std::shared_ptr<BaseStrategyAdapter>& adapter : _adapters)
        Subscribe(*adapter);
}

// The handlers capture a bare this, so an adapter must not raise events after the strategy is
// gone. OnAdShow and OnAdClose are virtual, so a show reaches the override below.
void VeskAdStrategy::Subscribe(BaseStrategyAdapter& adapter)
{
    adapter.OnStrategyAdLoaded += [this](BaseAd* ad) { OnAdLoaded(ad); };
    adapter.OnStrategyAdLoadFailed += [this](BaseAd* ad) { OnAdLoadFailed(ad); };
    adapter.OnStrategyAdShow += [this](BaseAd* ad) { OnAdShow(ad); };
    adapter.OnStrategyAdReward += [this](BaseAd* ad, bool reward) { OnAdReward(ad, reward); };
    adapter.OnStrategyAdClick += [this](BaseAd* ad) { OnAdClick(ad); };
    adapter.OnStrategyAdClose += [this](BaseAd* ad) { OnAdClose(ad); };
    adapter.OnStrategyAdShowFailed += [this](BaseAd* ad) { OnAdShowFailed(ad); };
    adapter.OnStrategyAdRevenue +=
        [this](double value, std::string currency, AdPlatform platform, std::string mediation, std::string precision,
               std::string format, std::string adUnit, AdType type)
    {
        OnAdRevenue(value, std::move(currency), platform, std::move(mediation), std::move(precision), std::move(format),
                    std::move(adUnit), type);
    };
}

void VeskAdStrategy::InitAds()
{
    for (const auto& adapter : _adapters)
        adapter->InitAds();
}

void VeskAdStrategy::RemoveAds()
{
    for (const auto& adapter : _adapters)
        adapter->RemoveAds();
}

void VeskAdStrategy::CheckAdState()
{
    for (const auto& adapter : _adapters)
        adapter->CheckAdState();
}

void VeskAdStrategy::PreLoadAds()
{
    // Interstitials are requested at once and rewarded ads only after kRewardPreloadDelay, which
    // keeps the two batches of requests apart.
    for (const auto& adapter : _adapters)
        adapter->PreLoadAds(AdType::Interstitial);
    // The weak pointer expires when the strategy releases _alive. The callback tests it before
    // using this, which would otherwise dangle.
    std::weak_ptr<bool> alive = _alive;
    Lumo::Timer::S()->Post2Really(
        [this, alive](int)
        {
            if (alive.expired())
                return;
            for (const auto& adapter : _adapters)
                adapter->PreLoadAds(AdType::Reward);
        },
        kRewardPreloadDelay);
}

bool VeskAdStrategy::IsAdReady(AdType adType, const std::string& adScene, const std::string& adName, bool log)
{
    for (const auto& adapter : _adapters)
        if (adapter->IsReady(adType, adScene, adName, log))
            return true;
    return false;
}

bool VeskAdStrategy::Show(AdType type, const std::string& adScene, const std::string& adName)
{
    // ShowAds is tried directly, without asking IsReady first; a refusal moves on to the next
    // adapter, and after the first success no other is tried, so one request shows at most one ad.
    for (const auto& adapter : _adapters)
        if (adapter->ShowAds(type, adScene, adName))
            return true;
    return false;
}

bool VeskAdStrategy::ShowBanner(const std::string& adScene)
{
    return Show(AdType::Banner, adScene, "");
}

void VeskAdStrategy::HideBanner()
{
    // Which adapter showed the banner is not recorded, so each one is told to hide.
    for (const auto& adapter : _adapters)
        adapter->HideAds(AdType::Banner, "");
}

bool VeskAdStrategy::ShowInterstitial(const std::string& adScene, const std::string& adName)
{
    return Show(AdType::Interstitial, adScene, adName);
}

bool VeskAdStrategy::ShowReward(const std::string& adScene, const std::string& adName)
{
    return Show(AdType::Reward, adScene, adName);
}

std::string VeskAdStrategy::GetAdState(AdType adType, const std::string& adScene)
{
    std::string state;
    // Each part ends with the separator: states "a" and "b" give "a|b|". An adapter that does not
    // exist leaves no gap, so a position does not identify a list.
    for (const auto& adapter : _adapters)
        state += adapter->GetAdState(adType, adScene) + "|";
    return state;
}

AdList VeskAdStrategy::GetAds(AdType adType, const std::string& adScene, const std::string& adName)
{
    AdList all;
    for (const auto& adapter : _adapters)
    {
        AdList ads = adapter->GetAds(adType, adScene, adName);
        // Ads stay grouped by adapter in priority order; they are not sorted across adapters.
        all.insert(all.end(), ads.begin(), ads.end());
    }
    return all;
}

void VeskAdStrategy::OnAdShow(BaseAd* ad)
{
    // Raised here because the override replaces the base method that would do it.
    OnStrategyAdShow.Invoke(ad);
    // A null ad still reaches the subscribers but goes no further. The adapters told of an
    // interstitial include the one that showed it, so ShowedInter must cope with an ad of its own.
    if (ad && ad->adConfig()->adType() == AdType::Interstitial)
        for (const auto& adapter : _adapters)
            adapter->ShowedInter(ad);
}

void VeskAdStrategy::UpdateLevel(int level)
{
    AdsLog::Log("UpdateLevel, Level = " + std::to_string(level));
    _level = level;
    // The level is stored in any case, but only the exact level _skipLevel under a strategy other
    // than Normal goes on. With _skipLevel at 5, for instance, levels 4 and 6 are just recorded.
    if (_strategyInfo.testStrategy == AdTestStrategy::Normal || level != _skipLevel)
        return;
    AdsLog::Log("UpdateLevel, 30秒后，开始加载原ID");
    // Either pointer is null when its list was empty. These adapters are switched at once, the
    // plain one only after kResumeNormalDelay, so the first and third lists get a 30-second lead.
    for (const auto& vesk : {_veskAdapter, _veskAdapter2})
        if (vesk)
            vesk->UpdateSkip(false);
    std::weak_ptr<bool> alive = _alive;
    Lumo::Timer::S()->Post2Really(
        [this, alive](int)
        {
            // The same guard as in PreLoadAds: the strategy may be destroyed during the wait.
            if (alive.expired())
                return;
            AdsLog::Log("UpdateLevel, 开始加载原ID的插页广告");
            if (_adapter)
                _adapter->UpdateSkip(false);
        },
        kResumeNormalDelay);
}
