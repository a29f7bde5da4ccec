/*
 * Walks the interstitial and rewarded queues by reacting to what each unit reports. PreLoadAds
 * requests the front unit; its failure or time-out comes back through NextTier, which requests the
 * following unit or, past the end, schedules another pass. Each queue's state is an index, a retry
 * count and a finished flag, and the hooks, retry timers and periodic checks all read or change
 * it. InitAds has to fill the queues before any of these can request an ad.
 */
#include "SdkAdapter/Ads/StrategyAdMobAdapter/VeskStrategyAdmobAdapter.h"

#include "Engine/Core/PlayerPrefs.h"
#include "LumoFramework/Scripts/Framework/TimerModule/Timer.h"
#include "SdkAdapter/Ads/Utils/AdsLog.h"
#include "SdkAdapter/Ads/VeskAdEvent.h"

#include <cmath>

namespace
{

constexpr float kRewardCheckAfterInter = 15.0f;

} // namespace

VeskStrategyAdmobAdapter::VeskStrategyAdmobAdapter(std::vector<std::shared_ptr<AdConfig>> configs, AdStrategyInfo info,
                                                   bool removeAds, bool skip, int checkDelayTime)
    : BaseAdmobStrategyAdapter(std::move(configs), info, removeAds), _skip(skip), _checkDelayTime(checkDelayTime)
{
    // Limits the delayed passes, not the requests: with 3, a queue gets its first pass and up to
    // three more.
    _maxRetryCount = slow() ? 2 : 3;
    Engine::PlayerPrefs::DeleteKey(KEY_LAST_SHOW_AD);
    Engine::PlayerPrefs::Save();
}

bool VeskStrategyAdmobAdapter::slow() const
{
    return AdLoadStrategyExtensions::HasStrategy(adStrategy.loadStrategy, AdLoadStrategy::Slow);
}

bool VeskStrategyAdmobAdapter::cacheNextInter() const
{
    return AdLoadStrategyExtensions::HasStrategy(adStrategy.loadStrategy, AdLoadStrategy::CacheNextInter);
}

void VeskStrategyAdmobAdapter::InitAds()
{
    BaseAdmobStrategyAdapter::InitAds();
    // Each queue keeps the order in which ForEachAd visits the units. _interIndex and _rewardIndex
    // are positions in that order, so changing it changes which tier is asked first.
    ForEachAd(interstitials, [this](const std::shared_ptr<BaseAd>& ad) { _inters.push_back(ad); });
    ForEachAd(rewards, [this](const std::shared_ptr<BaseAd>& ad) { _rewards.push_back(ad); });
}

void VeskStrategyAdmobAdapter::RemoveAds()
{
    BaseAdmobStrategyAdapter::RemoveAds();
    // Rewarded units stay queued. An interstitial retry timer already running then finds _inters
    // empty and ends without a request.
    _inters.clear();
}

void VeskStrategyAdmobAdapter::PreLoadAds(AdType type)
{
    if (type == AdType::All || type == AdType::Interstitial)
        LoadInterstitialAdQueue(false);
    if (type == AdType::All || type == AdType::Reward)
        LoadRewardAdQueue(false);
}

AdList VeskStrategyAdmobAdapter::GetAds(AdType adType, const std::string&, const std::string& adName)
{
    if (adType == AdType::Reward)
        return FormatAdWithAdName(_rewards, adName);
    if (adType == AdType::Interstitial)
        return FormatAdWithAdName(_inters, adName);
    return {};
}

std::string VeskStrategyAdmobAdapter::GetAdState(AdType adType, const std::string& adScene)
{
    return VeskAdEvent::FormatAdState(GetAds(adType, adScene, ""));
}

void VeskStrategyAdmobAdapter::ShowedInter(BaseAd* baseAd)
{
    if (!baseAd)
        return;
    Engine::PlayerPrefs::SetString(KEY_LAST_SHOW_AD, baseAd->adConfig()->GetAdName());
    Engine::PlayerPrefs::Save();
}

void VeskStrategyAdmobAdapter::LoadInterstitialAdQueue(bool retry)
{
    AdsLog::Log("Vesk 开始加载插屏广告队列， retry = " + AdsLog::Bool(retry));
    _interIndex = 0;
    // A retry pass keeps the count, so that the delays grow and the limit is reached. Resetting it
    // on every pass would retry without end.
    if (!retry)
    {
        _isInterLoadFinished = false;
        _interRetryCount = 0;
    }
    if (_inters.empty())
        return;
    const std::shared_ptr<BaseAd>& first = _inters.front();
    if (first->IsReady(true))
    {
        AdsLog::Log("插页广告已缓存，不在往下请求:" + first->adConfig()->GetAdName());
        // Marks the queue finished although nothing was requested; otherwise the periodic check
        // would later take it for a load still running.
        _isInterLoadFinished = true;
        return;
    }
    first->UpdateRetryCount(_interRetryCount);
    first->LoadAd();
}

// Follows the interstitial version, but calls LoadAd without first asking the front unit whether
// it is ready.
void VeskStrategyAdmobAdapter::LoadRewardAdQueue(bool retry)
{
    AdsLog::Log("Vesk 开始加载激励广告队列， retry = " + AdsLog::Bool(retry));
    _rewardIndex = 0;
    if (!retry)
    {
        _isRewardLoadFinished = false;
        _rewardRetryCount = 0;
    }
    if (_rewards.empty())
        return;
    _rewards.front()->UpdateRetryCount(_rewardRetryCount);
    _rewards.front()->LoadAd();
}

float VeskStrategyAdmobAdapter::RetryDelay(int retryCount) const
{
    if (slow())
        return retryCount == 2 ? 30.0f : 10.0f;
    // Callers raise the count before asking, so the first delay is for count 1: 2^1 = 2 s, not 2^0
    // = 1 s.
    return std::pow(2.0f, static_cast<float>(retryCount));
}

void VeskStrategyAdmobAdapter::LoadNextInterstitialAd()
{
    AdsLog::Log("LoadNextInterstitialAd is skip = " + AdsLog::Bool(_skip));
    // With _skip set, a failure does not move down the queue. If V0 fails, _interIndex stays at 0
    // and a delayed retry of V0 is scheduled instead of a request for V1.
    if (!_skip)
    {
        ++_interIndex;
        if (_interIndex < static_cast<int>(_inters.size()))
        {
            const std::shared_ptr<BaseAd>& ad = _inters[static_cast<std::size_t>(_interIndex)];
            if (ad->IsReady(true))
            {
                AdsLog::Log("插页广告已缓存，不在往下请求:" + ad->adConfig()->GetAdName());
                _isInterLoadFinished = true;
                return;
            }
            ad->UpdateRetryCount(_interRetryCount);
            ad->LoadAd();
            return;
        }
    }
    // On giving up, the count is left at _maxRetryCount + 1 (4, or 3 with Slow).
    // DoCheckInterAdState relies on that value to tell a stopped queue from one waiting for its
    // retry.
    ++_interRetryCount;
    if (_interRetryCount > _maxRetryCount)
        return;
    const float delay = RetryDelay(_interRetryCount);
    AdsLog::Log("Retry Load Interstitial Ad " + std::to_string(static_cast<int>(delay)) + "秒后");
    // The timer gets only a weak reference, so a waiting retry does not keep the adapter alive.
    Lumo::Timer::S()->Post2Scale(OnAdapter<VeskStrategyAdmobAdapter>(weak_from_this(), [](VeskStrategyAdmobAdapter& a)
                                                                     { a.LoadInterstitialAdQueue(true); }),
                                 delay);
}

void VeskStrategyAdmobAdapter::LoadNextRewardAd()
{
    // _skip is not consulted here: rewarded tiers are walked in turn whatever its value.
    ++_rewardIndex;
    if (_rewardIndex < static_cast<int>(_rewards.size()))
    {
        const std::shared_ptr<BaseAd>& ad = _rewards[static_cast<std::size_t>(_rewardIndex)];
        ad->UpdateRetryCount(_rewardRetryCount);
        ad->LoadAd();
        return;
    }
    ++_rewardRetryCount;
    if (_rewardRetryCount > _maxRetryCount)
        return;
    const float delay = RetryDelay(_rewardRetryCount);
    AdsLog::Log("Retry Load Reward Ad " + std::to_string(static_cast<int>(delay)) + "秒后");
    Lumo::Timer::S()->Post2Scale(OnAdapter<VeskStrategyAdmobAdapter>(weak_from_this(), [](VeskStrategyAdmobAdapter& a)
                                                                     { a.LoadRewardAdQueue(true); }),
                                 delay);
}

void VeskStrategyAdmobAdapter::NextTier(AdType type)
{
    if (type == AdType::Interstitial)
        LoadNextInterstitialAd();
    else if (type == AdType::Reward)
        LoadNextRewardAd();
}

void VeskStrategyAdmobAdapter::OnAdLoaded(BaseAd* ad)
{
    OnStrategyAdLoaded.Invoke(ad);
    const AdType type = ad->adConfig()->adType();
    if (type == AdType::Interstitial)
    {
        if (!cacheNextInter())
        {
            _isInterLoadFinished = true;
            return;
        }
        // A load that arrives when the queue is already finished is the extra cached tier, so the
        // walk stops here.
        if (_isInterLoadFinished)
        {
            AdsLog::Log("下级加载成功 = " + ad->adConfig()->GetAdName() + ", 结束");
            return;
        }
        // Set before the next request so that its answer is taken as the extra tier's. With V0 to
        // V2 and V0 failed, V1 loads at _interIndex 1; as 1 + 1 < 3, V2 is requested, and V2's
        // result ends the walk.
        _isInterLoadFinished = true;
        if (_interIndex + 1 < static_cast<int>(_inters.size()))
            LoadNextInterstitialAd();
    }
    else if (type == AdType::Reward)
        _isRewardLoadFinished = true;
}

void VeskStrategyAdmobAdapter::OnAdLoadFailed(BaseAd* ad)
{
    OnStrategyAdLoadFailed.Invoke(ad);
    const AdType type = ad->adConfig()->adType();
    // The extra tier's failure must neither walk further nor schedule a retry, because a higher
    // tier has already loaded.
    if (type == AdType::Interstitial && cacheNextInter() && _isInterLoadFinished)
    {
        AdsLog::Log("OnAdLoadFailed = " + ad->adConfig()->GetAdName() + ", 结束");
        return;
    }
    NextTier(type);
}

void VeskStrategyAdmobAdapter::OnAdLoadTimeOut(BaseAd* ad)
{
    // A time-out steers the queue as a failure does, but raises no OnStrategyAdLoadFailed for
    // listeners.
    const AdType type = ad->adConfig()->adType();
    if (type == AdType::Interstitial && cacheNextInter() && _isInterLoadFinished)
    {
        AdsLog::Log("OnAdLoadTimeOut = " + ad->adConfig()->GetAdName() + ", 结束");
        return;
    }
    NextTier(type);
}

void VeskStrategyAdmobAdapter::OnAdClosed(BaseAd* ad)
{
    OnStrategyAdClose.Invoke(ad);
    // Passing false clears the retry count and the finished flag, so the new queue run has its
    // full number of retries whatever happened before.
    const AdType type = ad->adConfig()->adType();
    if (type == AdType::Interstitial)
        LoadInterstitialAdQueue(false);
    else if (type == AdType::Reward)
        LoadRewardAdQueue(false);
}

void VeskStrategyAdmobAdapter::CheckAdState()
{
    const std::weak_ptr<BaseStrategyAdapter> self = weak_from_this();
    // Both checks use the same interval, so starting the rewarded one 15 s later keeps the two
    // from running at the same moment.
    auto startBoth = [](VeskStrategyAdmobAdapter& a)
    {
        a.StartInterCheck();
        Lumo::Timer::S()->Post2Scale(OnAdapter<VeskStrategyAdmobAdapter>(
                                         a.weak_from_this(), [](VeskStrategyAdmobAdapter& b) { b.StartRewardCheck(); }),
                                     kRewardCheckAfterInter);
    };
    if (_checkDelayTime > 0)
        Lumo::Timer::S()->Post2Scale(OnAdapter<VeskStrategyAdmobAdapter>(self, startBoth),
                                     static_cast<float>(_checkDelayTime));
    else
        startBoth(*this);
}

void VeskStrategyAdmobAdapter::StartInterCheck()
{
    _checkInterTimerId = Lumo::Timer::S()->Post2Scale(
        OnAdapter<VeskStrategyAdmobAdapter>(weak_from_this(),
                                            [](VeskStrategyAdmobAdapter& a) { a.DoCheckInterAdState(); }),
        slow() ? 180.0f : 60.0f, -1);
}

void VeskStrategyAdmobAdapter::StartRewardCheck()
{
    _checkRewardTimerId = Lumo::Timer::S()->Post2Scale(
        OnAdapter<VeskStrategyAdmobAdapter>(weak_from_this(),
                                            [](VeskStrategyAdmobAdapter& a) { a.DoCheckRewardAdState(); }),
        slow() ? 180.0f : 60.0f, -1);
}

void VeskStrategyAdmobAdapter::DoCheckInterAdState()
{
    AdsLog::Log("Vesk 开始检查插屏广告状态");
    VeskAdEvent::LogAdCheck(AdType::Interstitial, _inters);
    for (const std::shared_ptr<BaseAd>& ad : _inters)
        if (ad->IsReady(true))
        {
            AdsLog::Log("Vesk 检查插屏广告状态, 有可用广告，跳过");
            return;
        }
    // Unfinished with the count within the limit means a request or delayed retry is pending; a
    // restart would reset the count and start a second chain beside it. Past the limit the queue
    // has given up, and a finished queue without a ready ad has used or lost it. Both of those
    // restart.
    if (!_isInterLoadFinished && _interRetryCount < _maxRetryCount + 1)
    {
        AdsLog::Log("Vesk 检查插屏广告状态, 加载重试中，跳过");
        return;
    }
    AdsLog::Log("Vesk 检查插屏广告状态, 开始重新加载广告队列");
    LoadInterstitialAdQueue(false);
}

void VeskStrategyAdmobAdapter::DoCheckRewardAdState()
{
    AdsLog::Log("Vesk 开始检查激励广告状态");
    VeskAdEvent::LogAdCheck(AdType::Reward, _rewards);
    for (const std::shared_ptr<BaseAd>& ad : _rewards)
        if (ad->IsReady(true))
        {
            AdsLog::Log("Vesk 检查激励广告状态, 有可用广告，跳过");
            return;
        }
    // The same test on the rewarded queue's own flag and count: without Slow, counts 0 to 3 are
    // left to run and 4 restarts the queue.
    if (!_isRewardLoadFinished && _rewardRetryCount < _maxRetryCount + 1)
    {
        AdsLog::Log("Vesk 检查激励广告状态, 加载重试中，跳过");
        return;
    }
    AdsLog::Log("Vesk 检查激励广告状态, 开始重新加载广告队列");
    LoadRewardAdQueue(false);
}

void VeskStrategyAdmobAdapter::UpdateSkip(bool skip)
{
    _skip = skip;
    // Running both checks at once lets a queue that gave up restart under the new setting without
    // waiting for its timer.
    DoCheckInterAdState();
    DoCheckRewardAdState();
}
