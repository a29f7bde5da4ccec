/*
 * Chooses one of two ad managers at start-up and routes interstitial and rewarded shows through
 * it. Init starts a coroutine that weighs the installer, the country grouping and the test groups;
 * _useAdmob records the chosen manager, and _initialized makes the readiness checks answer false
 * until the choice is made. A show request stores its reward type and callback first, because the
 * manager's later events read them back. A rewarded request may fall back on an interstitial,
 * which pays out when it closes. Counts are booked as soon as a show is accepted, and
 * OnAdShowFailed takes them back.
 */
#include "GameScripts/Helper/AdsHelper.h"

#include "Engine/Audio/AudioSettings.h"
#include "Engine/Core/Ref.h"
#include "Engine/Routines/Coroutine.h"
#include "Engine/Tasks/Tasks.h"
#include "GameScripts/ABTest/ABTestKey.h"
#include "GameScripts/ABTest/ABTestMgr.h"
#include "GameScripts/Data/FirebaseEvent.h"
#include "GameScripts/Data/SaveData.h"
#include "GameScripts/Helper/AdRevenueHelper.h"
#include "GameScripts/Helper/AudioHelper.h"
#include "GameScripts/Helper/EventHelper.h"
#include "GameScripts/Helper/VibrateHelper.h"
#include "GameScripts/Manager/LevelMgr.h"
#include "GameScripts/Net/LoadIp.h"
#include "GameScripts/Ump/UmpRequest.h"
#include "GameScripts/Utilities/GameUtilities.h"
#include "GameScripts/Utilities/LocationUtilities.h"
#include "GameScripts/Utilities/TimeUtilities.h"
#include "LumoFramework/Scripts/Framework/DebugModule/Log.h"
#include "NativeBridges/InstallerHelper/InstallerHelper.h"
#include "SdkAdapter/Ads/AdStrategyInfo.h"
#include "SdkAdapter/Ads/AdsMgr.h"
#include "SdkAdapter/Ads/BaseAdapter/BaseAd.h"
#include "SdkAdapter/Ads/StrategyAdsMgr.h"
#include "SdkAdapter/EventReports/EventReportMgr.h"

#include <fmt/format.h>

using GameScripts::Core::Utilities::GameUtilities;
using GameScripts::Core::Utilities::LocationUtilities;
using GameScripts::Core::Utilities::TimeUtilities;
using MainGame::Manager::LevelMgr;

namespace
{

constexpr const char* kPlayStorePackage = "com.android.vending";
constexpr const char* kStrategyAdConfig = "Config/ad_configs_1";
constexpr const char* kMaxAdConfig = "Config/ad_configs_max";

const char* YesNo(bool value)
{
    return value ? "yes" : "no";
}

const char* NetState()
{
    return YesNo(GameUtilities::NetAvailable());
}

} // namespace

AdsHelper::AdsHelper() = default;
AdsHelper::~AdsHelper() = default;

void AdsHelper::OnSingletonInit()
{
    Lumo::TMonoSingleton<AdsHelper>::OnSingletonInit();
    _watchRewardCount = SaveData::WatchRewardAdCount();
    Engine::Ref<AdsHelper> self(this);
    // The provider can be called after this object is gone, so it tests the reference and then
    // falls back on the saved count.
    EventHelper::SetRewardProvider([self] { return self ? self->_watchRewardCount : SaveData::WatchRewardAdCount(); });
}

void AdsHelper::Init()
{
    InitAsync().Forget();
}

// Three routes end in a started manager: a foreign installer or group 2 of the first test leads to
// AdsMgr, and the default leads to StrategyAdsMgr. The consent route returns with no manager
// started and leaves that to InitAdmob.
Engine::Task<> AdsHelper::InitAsync()
{
    const std::optional<std::string> installer = Installer::InstallerHelper::GetInstallerPackageName();
    Lumo::Log::i("[AdsMgr] InstallerPackageName = " + installer.value_or(""));
    // An unknown or empty installer name is treated like the Play Store, so only a definite other
    // installer skips the grouping.
    if (installer && !installer->empty() && *installer != kPlayStorePackage)
    {
        _initialized = true;
        InitAdsMgr();
        EventHelper::LogEvent(FirebaseEvent::not_installed_via_gp, "install", *installer);
        co_return;
    }
    // The grouping has to finish before the next test, which reads the group it assigns.
    co_await GroupByCountry();
    ABTestMgr& abTest = *ABTestMgr::S();
    if (abTest.GetABTestGroup(ABTestKey::MahjongMax2025V2) == 2)
    {
        _initialized = true;
        InitAdsMgr();
        co_return;
    }
    abTest.GroupTEST_EU_UMP();
    if (abTest.GetABTestGroup(ABTestKey::EuUmp) == 2)
    {
        // Held in a member because this coroutine returns right after making the request.
        // _initialized stays false here, so IsAdReady and ShowInter answer false until InitAdmob
        // runs.
        _umpRequest = std::make_shared<UmpRequest>(false);
        _umpRequest->RequestCmp(false);
        co_return;
    }
    _initialized = true;
    InitStrategyAdsMgr();
}

Engine::Task<> AdsHelper::GroupByCountry()
{
    // A group of 1 or more means an earlier run has already assigned it, so neither the lookup nor
    // the extra frame is needed.
    if (ABTestMgr::S()->GetABTestGroup(ABTestKey::MahjongMax2025V2) >= 1)
        co_return;
    Lumo::Log::i("未检测到双聚合分组，开始广告分组");
    if (!SaveData::IpInfo().empty())
    {
        Lumo::Log::i("有IP信息直接分组");
    }
    else
    {
        Lumo::Log::i(fmt::format("未检测到IP信息，开始读取IP信息，超时时间{0}s", kIpTimeoutSeconds));
        LoadIp lookup;
        const std::optional<std::string> reply = co_await lookup.LoadIPAsync(kIpTimeoutSeconds);
        Lumo::Log::i("获取IP信息数据返回，json = " + reply.value_or(""), Lumo::Log::LogFlag::Net);
        // A failed or empty reply leaves the saved information untouched, and the grouping below
        // still runs, just without a fresh country.
        if (reply && !reply->empty())
            SaveData::SetIpInfo(*reply);
        Lumo::Log::i("获取IP信息数据返回，country = " + LocationUtilities::CachedIpCountryCode());
    }
    ABTestMgr::S()->GroupMahjongMaxV2();
    co_await Engine::Tasks::NextFrame();
}

void AdsHelper::InitStrategyAdsMgr()
{
    // Every later readiness check and show reads this flag to find its manager, so it has to agree
    // with the manager whose events are bound below.
    _useAdmob = true;
    // Test group 2 adds caching of the next interstitial to slow loading; every other group gets
    // slow loading alone.
    const AdLoadStrategy load =
        ABTestMgr::S()->GetABTestGroup(ABTestKey::InterPriceCache) == 2
            ? AdLoadStrategyExtensions::AddStrategy(AdLoadStrategy::Slow, AdLoadStrategy::CacheNextInter)
            : AdLoadStrategy::Slow;
    StrategyAdsMgr& mgr = *StrategyAdsMgr::S();
    StartCoroutine(mgr.Init(kStrategyAdConfig, false, LevelMgr::S()->Level(),
                            AdStrategyInfo(AdStrategy::Vesk, AdTestStrategy::Normal, load)));
    mgr.onAdShow += Engine::Action<BaseAd*>::Bind(this, &AdsHelper::OnAdShow);
    mgr.onAdClose += Engine::Action<BaseAd*>::Bind(this, &AdsHelper::OnAdClose);
    mgr.onAdClick += Engine::Action<BaseAd*>::Bind(this, &AdsHelper::OnAdClick);
    mgr.onAdShowFailed += Engine::Action<BaseAd*>::Bind(this, &AdsHelper::OnAdShowFailed);
    mgr.onAdLoaded += Engine::Action<BaseAd*>::Bind(this, &AdsHelper::ForwardAdLoaded);
    mgr.onAdRevenue += Engine::Action<double>::Bind(this, &AdsHelper::OnStrategyAdsMgrRevenueEvent);
}

void AdsHelper::InitAdsMgr()
{
    _useAdmob = false;
    AdsMgr& mgr = *AdsMgr::S();
    StartCoroutine(mgr.Init(kMaxAdConfig, false));
    mgr.onAdShow += Engine::Action<BaseAd*>::Bind(this, &AdsHelper::OnAdShow);
    mgr.onAdClose += Engine::Action<BaseAd*>::Bind(this, &AdsHelper::OnAdClose);
    mgr.onAdClick += Engine::Action<BaseAd*>::Bind(this, &AdsHelper::OnAdClick);
    mgr.onAdLoaded += Engine::Action<BaseAd*>::Bind(this, &AdsHelper::ForwardAdLoaded);
    mgr.onAdRevenue += Engine::Action<double>::Bind(this, &AdsHelper::OnAdsMgrRevenueEvent);
}

void AdsHelper::InitAdmob()
{
    // A second call must do nothing, since starting the manager again would add every handler
    // twice and each ad event would then be handled twice.
    if (_initialized)
        return;
    _initialized = true;
    InitStrategyAdsMgr();
}

// Two conditions must hold: the player has reached the minimum level, and the full interval has
// passed since the last accepted interstitial. An elapsed time exactly equal to the interval is
// enough.
bool AdsHelper::CheckAdsCap() const
{
    if (LevelMgr::S()->Level() < kInterstitialMinLevel)
        return false;
    const std::int64_t elapsed = TimeUtilities::CurrentTimeMillis() - _lastTime;
    Lumo::Log::i(fmt::format("Interstitial 间隔时间:{0}, 判断时间：{1}", elapsed, kCapInterstitialTime));
    return elapsed >= kCapInterstitialTime;
}

// With skipCheck, neither the level nor the interval is looked at, but an accepted show still
// restarts the interval for the next one.
void AdsHelper::ShowInterstitial(bool win, bool skipCheck)
{
    if (!skipCheck && !CheckAdsCap())
        return;
    // Kept for OnAdShow, which reports the result of the game after this call has returned.
    _isWin = win;
    EventHelper::LogEvent(FirebaseEvent::game_interstitial_ad_prepare,
                          MakeEventArgs({{"format", std::string(win ? "win" : "lose")},
                                         {"state", std::string(NetState())},
                                         {"intercache", std::string(YesNo(IsInterstitialReady()))}}));
    // Clears what an earlier rewarded request may have left. Otherwise OnAdShow would report this
    // ad as a replacement, and OnAdClose would call the old reward callback with true.
    _isReplaceReward = false;
    _rewardType = RewardType::None;
    const std::int64_t previous = _lastTime;
    if (ShowInter(""))
    {
        _lastTime = TimeUtilities::CurrentTimeMillis();
        // Keeps the old time for a rollback: if the last ad was at 1000 and this one is accepted
        // at 5000, a failed show puts 1000 back, so the failure does not cost a whole interval.
        _pendingBooking = PendingBooking{false, previous};
    }
}

void AdsHelper::Level5ShowInter()
{
    if (LevelMgr::S()->Level() == 5 && ABTestMgr::S()->GetABTestGroup(ABTestKey::Level5Inter) == 2)
        ShowInterstitial(true, true);
}

bool AdsHelper::IsAdReady(bool reward, const std::string& adName)
{
    if (!_initialized)
        return false;
    const AdType type = reward ? AdType::Reward : AdType::Interstitial;
    const char* placement = reward ? RewardAd : InterstitialAd;
    // The ad name narrows the search only with the strategy manager; AdsMgr is asked about the
    // placement as a whole.
    if (_useAdmob)
        return StrategyAdsMgr::S()->IsAdReady(type, placement, adName);
    return AdsMgr::S()->IsAdReady(type, placement);
}

bool AdsHelper::IsInterstitialReady(const std::string& adName)
{
    return IsAdReady(false, adName);
}

bool AdsHelper::IsRewardReady(const std::string& adName)
{
    return IsAdReady(true, adName);
}

bool AdsHelper::ShowInter(const std::string& adName)
{
    if (!_initialized)
        return false;
    if (_useAdmob)
        return StrategyAdsMgr::S()->ShowInter(InterstitialAd, adName);
    return AdsMgr::S()->ShowInter(InterstitialAd);
}

// The result says whether an ad was started, not whether the reward was earned; that arrives later
// through the callback. Type and callback are stored before the show because the event arguments
// and the ad handlers read them.
bool AdsHelper::ShowRewardNew(RewardType rewardType, std::function<void(bool)> callback)
{
    _onAdReward = std::move(callback);
    _rewardType = rewardType;
    return _useAdmob ? ShowRewardWithPrice() : ShowReward();
}

EventArgs AdsHelper::RewardArgs()
{
    return MakeEventArgs({{"type", GetRewardType(_rewardType)},
                          {"state", std::string(NetState())},
                          {"rvcache", std::string(YesNo(IsRewardReady()))},
                          {"intercache", std::string(YesNo(IsInterstitialReady()))}});
}

bool AdsHelper::ShowReward()
{
    EventHelper::LogEvent(FirebaseEvent::game_reward_ad_prepare, RewardArgs());
    Engine::Ref<AdsHelper> self(this);
    // The interstitial is tried both when no rewarded ad is ready and when the manager refuses to
    // show one.
    if (!IsRewardReady() || !AdsMgr::S()->ShowReward(
                                RewardAd,
                                [self](BaseAd* ad, bool reward)
                                {
                                    if (self)
                                        self->OnAdsMgrRewardCompleted(ad, reward);
                                },
                                false))
        return ShowInterstitialReward();
    // Reached only for a rewarded ad, as the fallback above returns early and does its own
    // counting; each accepted show is therefore counted once.
    AddWatchRewardCount();
    return true;
}

void AdsHelper::OnAdsMgrRewardCompleted(BaseAd* ad, bool reward)
{
    EventArgs args = RewardArgs();
    // An ad without a configuration still produces the event, with empty unit and network names.
    const bool configured = ad && ad->adConfig();
    args->Set("adUnit", configured ? ad->adConfig()->adUnit : std::string());
    args->Set("adNetwork", configured ? std::string(EnumName(ad->adConfig()->platform())) : std::string());
    EventHelper::LogEvent(
        reward ? FirebaseEvent::game_reward_ad_show_success : FirebaseEvent::game_reward_ad_show_close, args);
    if (_onAdReward)
        _onAdReward(reward);
}

// Passes no reward callback, since an interstitial has none. The payout comes from OnAdClose,
// which sees an interstitial closing while _rewardType is still set.
bool AdsHelper::ShowInterstitialReward()
{
    _isReplaceReward = true;
    EventReportMgr::S()->ReportEvent(FirebaseEvent::game_inter_replace_prepare, EventPlatform::Firebase, false);
    if (!AdsMgr::S()->ShowInter(InterstitialAd))
        return false;
    AddWatchRewardCount();
    return true;
}

bool AdsHelper::ShowRewardWithPrice()
{
    EventHelper::LogEvent(FirebaseEvent::game_reward_ad_prepare);
    if (!_initialized || !_useAdmob)
        return false;
    StrategyAdsMgr& mgr = *StrategyAdsMgr::S();
    Engine::Ref<AdsHelper> self(this);
    // Each name is tried with a rewarded ad first and an interstitial second before the next name
    // gets its turn. If the first name has only an interstitial ready and the second a rewarded
    // ad, the interstitial is shown. A refused show falls through to the next candidate.
    for (const std::string& tier : AdNames)
    {
        if (mgr.IsAdReady(AdType::Reward, RewardAd, tier) && mgr.ShowReward(
                                                                 RewardAd, tier,
                                                                 [self](BaseAd*, bool reward)
                                                                 {
                                                                     if (self)
                                                                         self->OnRewardCompleted(reward);
                                                                 },
                                                                 false))
        {
            // Tells OnAdClose that no result has arrived yet, so that closing the ad early can be
            // reported as not rewarded.
            _awaitingReward = true;
            AddWatchRewardCount();
            return true;
        }
        if (mgr.IsAdReady(AdType::Interstitial, InterstitialAd, tier))
        {
            _isReplaceReward = true;
            EventReportMgr::S()->ReportEvent(FirebaseEvent::game_inter_replace_prepare, EventPlatform::Firebase, false);
            if (mgr.ShowInter(InterstitialAd, tier))
            {
                AddWatchRewardCount();
                return true;
            }
        }
    }
    return false;
}

void AdsHelper::OnRewardCompleted(bool reward)
{
    // Cleared before the callback runs, so that the close that follows an earned reward does not
    // report a second result of false.
    _awaitingReward = false;
    if (_onAdReward)
        _onAdReward(reward);
    EventHelper::LogEvent(reward ? FirebaseEvent::game_reward_ad_show_success
                                 : FirebaseEvent::game_reward_ad_show_close);
}

void AdsHelper::AddWatchRewardCount()
{
    ++_watchRewardCount;
    SaveData::SetWatchRewardAdCount(_watchRewardCount);
    // The empty time means that a rewarded show leaves the interstitial interval alone, even when
    // it is rolled back.
    _pendingBooking = PendingBooking{true, std::nullopt};
}

// Gives the unit of the first matching interstitial that has a configuration, or an empty string
// if there is none, if the ads are not started or if AdsMgr is in use.
std::string AdsHelper::GetInterstitialAdName(const std::string& adName)
{
    if (!_initialized || !_useAdmob)
        return "";
    const AdList ads = StrategyAdsMgr::S()->GetAds(AdType::Interstitial, InterstitialAd, adName);
    for (const auto& ad : ads)
        if (ad && ad->adConfig())
            return ad->adConfig()->adUnit;
    return "";
}

void AdsHelper::OnAdShow(BaseAd* ad)
{
    _isShowAds = true;
    // The ad is really on screen, so its booking becomes final and a later failure event finds
    // nothing to take back.
    _pendingBooking.reset();
    if (!ad || !ad->adConfig())
        return;
    const AdConfig& config = *ad->adConfig();
    const std::string network(EnumName(config.platform()));
    if (config.adType() == AdType::Reward)
    {
        EventHelper::LogEvent(
            FirebaseEvent::game_reward_ad_show,
            MakeEventArgs({{"adNetwork", network}, {"adUnit", config.adUnit}, {"type", GetRewardType(_rewardType)}}));
    }
    else if (config.adType() == AdType::Interstitial)
    {
        EventReportMgr::S()->ReportEvent(_isReplaceReward ? FirebaseEvent::game_inter_replace_show
                                                          : FirebaseEvent::game_interstitial_ad_show,
                                         MakeEventArgs({{"adNetwork", network},
                                                        {"adUnit", config.adUnit},
                                                        {"format", std::string("Interstitial")},
                                                        {"type", std::string(_isWin ? "win" : "lose")}}),
                                         EventPlatform::Firebase, false);
    }
    // Counts rewarded ads and interstitials alike; an ad without a configuration has already left
    // the method above.
    AdRevenueHelper::LogShowAdCount();
}

void AdsHelper::OnAdClose(BaseAd* ad)
{
    Engine::AudioSettings::Reset();
    AudioHelper::S()->PlayBGM();
    VibrateHelper::Init();
    // The strategy's rewarded units report only an earned reward, and it arrives before the close.
    if (_awaitingReward && ad && ad->adConfig() && ad->adConfig()->adType() == AdType::Reward)
        OnRewardCompleted(false);
    // An interstitial that stands in for a rewarded ad always pays once it closes. A plain
    // interstitial never gets here with a type set, because ShowInterstitial resets it to None.
    if (ad && ad->adConfig() && ad->adConfig()->adType() == AdType::Interstitial && _rewardType != RewardType::None &&
        _onAdReward)
        _onAdReward(true);
    // Has to come after the test above, which reads the type; once it is cleared, another
    // interstitial close cannot pay for the same request.
    _rewardType = RewardType::None;
}

void AdsHelper::OnAdClick(BaseAd* ad)
{
    if (!ad || !ad->adConfig() || ad->adConfig()->adType() != AdType::Reward)
        return;
    const std::string network(EnumName(ad->adConfig()->platform()));
    EventHelper::LogEvent(FirebaseEvent::game_reward_ad_click, MakeEventArgs({{"type", RewardTypeName(_rewardType)},
                                                                              {"state", std::string(NetState())},
                                                                              {"adNetwork", network},
                                                                              {"adUnit", ad->adConfig()->adUnit}}));
}

// Undoes what the accepted show booked, and does nothing if no booking is open. A rewarded booking
// lowers the saved count again, from 8 to 7 for example, and clears the reward type, while an
// interstitial booking restores only the time.
void AdsHelper::OnAdShowFailed(BaseAd*)
{
    if (!_pendingBooking)
        return;
    if (_pendingBooking->rewardCounted)
    {
        --_watchRewardCount;
        SaveData::SetWatchRewardAdCount(_watchRewardCount);
        _rewardType = RewardType::None;
        _awaitingReward = false;
    }
    if (_pendingBooking->previousLastTime)
        _lastTime = *_pendingBooking->previousLastTime;
    _pendingBooking.reset();
}

void AdsHelper::ForwardAdLoaded(BaseAd* ad)
{
    OnAdLoaded.Invoke(ad);
}

// The amount of the single payment is ignored; the checks need the running total, which is read
// from the manager that sent the event.
void AdsHelper::OnStrategyAdsMgrRevenueEvent(double)
{
    const double ltv = StrategyAdsMgr::S()->ltv();
    AdRevenueHelper::LogFirstDayAdLtvEvents(ltv);
    AdRevenueHelper::LogAdLtvEvents(ltv);
}

void AdsHelper::OnAdsMgrRevenueEvent(double)
{
    const double ltv = AdsMgr::S()->ltv();
    AdRevenueHelper::LogFirstDayAdLtvEvents(ltv);
    AdRevenueHelper::LogAdLtvEvents(ltv);
}

std::string AdsHelper::GetRewardType(RewardType type)
{
    switch (type)
    {
    case RewardType::Shuffle:
        return "shuffle";
    case RewardType::Hint:
        return "hint";
    case RewardType::EndReward:
        return "endrv";
    case RewardType::None:
        break;
    }
    return "None";
}

// Click events use these capitalised names, while the prepare and show events use the short ones
// of GetRewardType: the same request is "EndReward" here and "endrv" there. Merging the two would
// change the values being reported.
std::string AdsHelper::RewardTypeName(RewardType type)
{
    switch (type)
    {
    case RewardType::Shuffle:
        return "Shuffle";
    case RewardType::Hint:
        return "Hint";
    case RewardType::EndReward:
        return "EndReward";
    case RewardType::None:
        break;
    }
    return "None";
}
