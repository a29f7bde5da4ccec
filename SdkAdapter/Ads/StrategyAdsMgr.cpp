/*
 * Gives the game one entry point for ads and keeps the revenue and impression totals. Init reads
 * the config, builds the strategy, connects its events and starts the first loads; show and query
 * calls are then passed to that strategy. Its events travel back through Subscribe to the
 * manager's own. Revenue from both formats meets in OnAdRevenue, which moves it to the main
 * thread, where BookRevenue reports it and updates the saved totals.
 */
#include "SdkAdapter/Ads/StrategyAdsMgr.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/PlayerPrefs.h"
#include "Engine/Resources/Resources.h"
#include "Engine/Resources/TextAsset.h"
#include "Engine/Tasks/MainThreadDispatcher.h"
#include "LumoFramework/Scripts/Tools/CustomExtensions.h"
#include "LumoFramework/Scripts/Tools/JsonHelper.h"
#include "SdkAdapter/Ads/AdReportEvents.h"
#include "SdkAdapter/Ads/Strategy/VeskAdStrategy.h"
#include "SdkAdapter/Ads/Utils/AdRevenueReport.h"
#include "SdkAdapter/Ads/Utils/AdsLog.h"
#include "SdkAdapter/Ads/VeskAdEvent.h"
#include "SdkAdapter/EventReports/EventReportMgr.h"

StrategyAdsMgr::StrategyAdsMgr() = default;
StrategyAdsMgr::~StrategyAdsMgr() = default;

Engine::Routine StrategyAdsMgr::Init(std::string configFile, bool removeAds, int level, AdStrategyInfo info)
{
    // The flag is set only at the end of Init, so after a missing or unreadable config Init can be
    // called again.
    if (m_Inited)
        co_return;
    m_AdStrategyInfo.emplace(info);
    m_IsRemovedAds = removeAds;
    m_CurrentLevel = level;
    AdsLog::Log("init config name:" + configFile);
    Engine::TextAsset* asset = Engine::Resources::Load<Engine::TextAsset>(configFile);
    if (!asset)
    {
        Engine::Debug::LogError("ad config asset not found: " + configFile);
        co_return;
    }
    std::optional<AdPlatformConfig> parsed = Lumo::JsonHelper::ToObject<AdPlatformConfig>(asset->text());
    if (!parsed)
    {
        Engine::Debug::LogError("ad config is null");
        co_return;
    }
    m_AdPlatformConfig = std::make_shared<AdPlatformConfig>(std::move(*parsed));
    m_AdPlatformConfig->OnLoaded();
    // Suspends between parsing, building the units and the first loads, so that these steps do not
    // all run in one go.
    co_yield nullptr;

    // Another strategy value creates nothing. Init still completes, but _adStrategy stays null, so
    // show calls return false and GetAds returns an empty list.
    if (info.adStrategy == AdStrategy::Vesk)
    {
        _adStrategy = std::make_unique<VeskAdStrategy>(m_AdPlatformConfig, removeAds, info, level);
        _adStrategy->InitAds();
        // Must come before PreLoadAds, or results of the first loads could arrive with nobody
        // forwarding them.
        Subscribe(*_adStrategy);
    }
    co_yield nullptr;

    if (_adStrategy)
    {
        _adStrategy->PreLoadAds();
        _adStrategy->CheckAdState();
    }
    // The total is kept as text and parsed back to a double; on a first run the default "0" starts
    // it at zero.
    m_LifeTimeValue = Lumo::CustomExtensions::StrToDouble(Engine::PlayerPrefs::GetString(m_LifeTimeValueKey, "0"));
    m_Inited = true;
    _interCount = InterCountCache();
    _rewardCount = RewardCountCache();
}

void StrategyAdsMgr::Subscribe(BaseAdStrategy& strategy)
{
    strategy.OnStrategyAdLoaded += [this](BaseAd* ad) { onAdLoaded.Invoke(ad); };
    strategy.OnStrategyAdLoadFailed += [this](BaseAd* ad) { onAdLoadFailed.Invoke(ad); };
    strategy.OnStrategyAdShow += [this](BaseAd* ad) { onAdShow.Invoke(ad); };
    strategy.OnStrategyAdReward += [this](BaseAd* ad, bool reward)
    {
        // Unlike the events around it, this is a single callback: the one given to the latest
        // ShowReward. It may be empty.
        if (onAdReward)
            onAdReward(ad, reward);
    };
    strategy.OnStrategyAdClick += [this](BaseAd* ad) { onAdClick.Invoke(ad); };
    strategy.OnStrategyAdClose += [this](BaseAd* ad) { onAdClose.Invoke(ad); };
    strategy.OnStrategyAdShowFailed += [this](BaseAd* ad) { onAdShowFailed.Invoke(ad); };
    // Rewarded units call OnAdRevenue themselves. Sending their revenue through this event as well
    // would count it twice.
    strategy.OnStrategyAdRevenue +=
        [this](double value, std::string currency, AdPlatform platform, std::string mediation, std::string precision,
               std::string format, std::string adUnit, AdType type)
    { OnAdRevenue(value, currency, platform, mediation, precision, format, adUnit, type); };
}

bool StrategyAdsMgr::IsAdReady(AdType adType, const std::string& adScene, const std::string& adName)
{
    return _adStrategy && _adStrategy->IsAdReady(adType, adScene, adName, false);
}

bool StrategyAdsMgr::ShowInter(const std::string& sceneName, const std::string& adName)
{
    onAdPrepare.Invoke(AdType::Interstitial);
    // Logged before the attempt, so the record is made even when no ad can be shown.
    VeskAdEvent::LogAdShowPrepare(_adStrategy.get(), AdType::Interstitial, sceneName);
    if (_adStrategy && _adStrategy->ShowInterstitial(sceneName, adName))
        return true;
    // Reached both when there is no strategy and when the strategy could not show an ad.
    EventReportMgr::S()->ReportEvent(AdReportEvents::ad_all_show_failed, "format",
                                     std::string(AdReportEvents::InterstitialAd), EventPlatform::Firebase, false);
    return false;
}

bool StrategyAdsMgr::ShowReward(const std::string& sceneName, const std::string& adName,
                                std::function<void(BaseAd*, bool)> callback, bool)
{
    onAdPrepare.Invoke(AdType::Reward);
    // Stored before the show so that it is in place when the reward arrives, which happens after
    // this call has returned true.
    onAdReward = std::move(callback);
    VeskAdEvent::LogAdShowPrepare(_adStrategy.get(), AdType::Reward, sceneName);
    if (_adStrategy && _adStrategy->ShowReward(sceneName, adName))
        return true;
    // Cleared so that a reward arriving later cannot reach the callback of a request that was
    // answered with false.
    onAdReward = nullptr;
    EventReportMgr::S()->ReportEvent(AdReportEvents::ad_all_show_failed, "format",
                                     std::string(AdReportEvents::RewardedAd), EventPlatform::Firebase, false);
    return false;
}

AdList StrategyAdsMgr::GetAds(AdType adType, const std::string& adScene, const std::string& adName)
{
    return _adStrategy ? _adStrategy->GetAds(adType, adScene, adName) : AdList{};
}

void StrategyAdsMgr::OnAdRevenue(double value, const std::string& currency, AdPlatform adPlatform,
                                 const std::string& mediation, const std::string& precision, const std::string& format,
                                 const std::string& adUnit, AdType adType)
{
    // The arguments are captured by copy because the caller's strings may be gone when the task
    // runs. The weak m_Alive is tested first, so a task that outlives the manager does not touch
    // it.
    Engine::MainThreadDispatcher::Post(
        [this, alive = std::weak_ptr<bool>(m_Alive), value, currency, adPlatform, mediation, precision, format, adUnit,
         adType]
        {
            if (!alive.expired())
                BookRevenue(value, currency, adPlatform, mediation, precision, format, adUnit, adType);
        });
}

void StrategyAdsMgr::BookRevenue(double value, const std::string& currency, AdPlatform adPlatform,
                                 const std::string& mediation, const std::string& precision, const std::string& format,
                                 const std::string& adUnit, AdType adType)
{
    AdRevenueReport::Report(value, currency, adPlatform, mediation, precision, format, adUnit);
    m_LifeTimeValue += value;
    // Other ad types add to the lifetime value but raise neither counter.
    if (adType == AdType::Reward)
        ++_rewardCount;
    else if (adType == AdType::Interstitial)
        ++_interCount;
    // Saved before the listeners run, so one that reads the preference finds the new total: 1.25
    // with an impression of 0.01 is already stored as 1.26.
    Engine::PlayerPrefs::SetString(m_LifeTimeValueKey, Lumo::CustomExtensions::DoubleToStr(m_LifeTimeValue));
    onAdRevenue.Invoke(value);
    // Both counters are written whichever one changed; the other keeps its value.
    SetInterCountCache(_interCount);
    SetRewardCountCache(_rewardCount);
}

void StrategyAdsMgr::UpdateLevel(int level)
{
    m_CurrentLevel = level;
    if (_adStrategy)
        _adStrategy->UpdateLevel(level);
}

void StrategyAdsMgr::RemoveAds()
{
    // Recorded even when no strategy exists to pass it to.
    m_IsRemovedAds = true;
    if (_adStrategy)
        _adStrategy->RemoveAds();
}

void StrategyAdsMgr::PreLoadAllAd()
{
    if (_adStrategy)
        _adStrategy->PreLoadAds();
}

void StrategyAdsMgr::StartCheckAdState()
{
    if (_adStrategy)
        _adStrategy->CheckAdState();
}

int StrategyAdsMgr::InterCountCache() const
{
    return Engine::PlayerPrefs::GetInt(KEY_INTER_COUNT, 0);
}

void StrategyAdsMgr::SetInterCountCache(int value)
{
    Engine::PlayerPrefs::SetInt(KEY_INTER_COUNT, value);
}

int StrategyAdsMgr::RewardCountCache() const
{
    return Engine::PlayerPrefs::GetInt(KEY_REWARD_COUNT, 0);
}

void StrategyAdsMgr::SetRewardCountCache(int value)
{
    Engine::PlayerPrefs::SetInt(KEY_REWARD_COUNT, value);
}
