/*
 * Builds the ad units from a JSON configuration and serves show requests from queues kept per
 * format and placement. Init loads and parses the text and creates the adapters; their units come
 * back through OnAdInit, which files them. Only then are loads started, the readiness timer set
 * and the saved lifetime value read. Interstitial and rewarded shows find the placement's queue
 * and leave the choice to the show strategy, while banners are chosen here. Revenue is reported at
 * once and added to the lifetime value in a posted step.
 */
#include "SdkAdapter/Ads/AdsMgr.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/PlayerPrefs.h"
#include "Engine/Resources/Resources.h"
#include "Engine/Resources/TextAsset.h"
#include "Engine/Tasks/MainThreadDispatcher.h"
#include "LumoFramework/Scripts/Framework/DebugModule/Log.h"
#include "LumoFramework/Scripts/Framework/TimerModule/Timer.h"
#include "LumoFramework/Scripts/Tools/CustomExtensions.h"
#include "LumoFramework/Scripts/Tools/JsonHelper.h"
#include "SdkAdapter/Ads/AdMobAdapter/AdmobAdapter.h"
#include "SdkAdapter/Ads/AdReportEvents.h"
#include "SdkAdapter/Ads/AdShowStrategy/AdPlatformRateShowStrategy.h"
#include "SdkAdapter/Ads/AdShowStrategy/AdPriorityShowStrategy.h"
#include "SdkAdapter/Ads/MaxAdapter/MaxAdapter.h"
#include "SdkAdapter/Ads/Utils/AdRevenueReport.h"
#include "SdkAdapter/EventReports/EventReportMgr.h"

namespace
{

void ReportAllShowFailed(const char* format)
{
    EventReportMgr::S()->ReportEvent(
        AdReportEvents::ad_all_show_failed,
        MakeEventArgs({{"format", std::string(format)}, {"adNetwork", std::string("max")}}), EventPlatform::Firebase,
        false);
}

} // namespace

AdsMgr::AdsMgr() = default;
AdsMgr::~AdsMgr() = default;

void AdsMgr::Log(const std::string& s)
{
    Lumo::Log::i(std::string(m_LogTag) + ":" + s, Lumo::Log::LogFlag::Normal);
}

Engine::Routine AdsMgr::Init(std::string configFile, bool removeAds)
{
    // The flag is set as the last step of the routine, so a start that ended early for lack of a
    // configuration can be repeated.
    if (m_Inited)
        co_return;
    // Must be set before any adapter is created, because OnAdInit reads it to decide whether a new
    // unit is kept.
    m_IsRemovedAds = removeAds;
    Log("init config name:" + configFile);
    Engine::TextAsset* asset = Engine::Resources::Load<Engine::TextAsset>(configFile);
    if (!asset)
    {
        Engine::Debug::LogError("ad config asset null: " + configFile + ", try default");
        asset = Engine::Resources::Load<Engine::TextAsset>(m_DefaultAdConfig);
    }
    if (!asset)
    {
        Engine::Debug::LogError("ad config asset not found: " + configFile + " and " + m_DefaultAdConfig);
        co_return;
    }
    auto parsed = Lumo::JsonHelper::ToObject<std::vector<std::shared_ptr<AdPlatformConfig>>>(asset->text());
    if (!parsed)
    {
        Engine::Debug::LogError("ad config is null");
        co_return;
    }
    // Null list entries are dropped here, so the loops below can dereference every configuration
    // without a check.
    for (std::shared_ptr<AdPlatformConfig>& config : *parsed)
        if (config)
            m_AdPlatformConfigs.push_back(std::move(config));
    // Runs for disabled configurations too, so a parse error in one of them also ends the start.
    for (const std::shared_ptr<AdPlatformConfig>& config : m_AdPlatformConfigs)
        config->OnLoaded();
    SetAdShowStrategy(AdShowStrategy::Priority);
    co_yield nullptr;

    for (const std::shared_ptr<AdPlatformConfig>& config : m_AdPlatformConfigs)
    {
        if (!config->enable)
            continue;
        if (config->platform() == AdPlatform::Max)
            CreateMaxAdapter(config);
        else if (config->platform() == AdPlatform::Admob)
            CreateAdmob(config);
    }
    co_yield nullptr;

    // LoadAllAd walks the lists the adapters have filled, so this has to follow the creation loop.
    PreLoadAllAd();
    CheckAdState();
    LoadLTV();
    m_Inited = true;
}

void AdsMgr::CreateAdmob(const std::shared_ptr<AdPlatformConfig>& config)
{
    // One adapter per platform: the first enabled configuration wins and a later one for the same
    // platform is ignored.
    if (GetPlatConfig(config->platform()))
        return;
    auto adapter = std::make_shared<AdmobAdapter>();
    adapter->Init(config);
    m_PlatformAdapters.emplace_back(AdPlatform::Admob, adapter);
    for (const std::shared_ptr<AdConfig>& ad : config->adConfigs)
        adapter->InitAd(ad);
}

void AdsMgr::CreateMaxAdapter(const std::shared_ptr<AdPlatformConfig>& config)
{
    // Same rule as for AdMob, but no InitAd calls are made here: the MAX adapter receives its
    // whole configuration through Init.
    if (GetPlatConfig(config->platform()))
        return;
    auto adapter = std::make_shared<MaxAdapter>();
    adapter->Init(config);
    m_PlatformAdapters.emplace_back(AdPlatform::Max, adapter);
}

BaseAdPlatformAdapter* AdsMgr::GetPlatConfig(AdPlatform plat) const
{
    for (const auto& [platform, adapter] : m_PlatformAdapters)
        if (platform == plat)
            return adapter.get();
    return nullptr;
}

// AdType::All has no map of its own and gives null, which the callers treat like an unknown
// placement.
std::map<std::string, AdsMgr::AdQueue>* AdsMgr::Queues(AdType adType)
{
    switch (adType)
    {
    case AdType::Reward:
        return &m_Rewards;
    case AdType::Interstitial:
        return &m_Inters;
    case AdType::Banner:
        return &m_Banners;
    case AdType::All:
        break;
    }
    return nullptr;
}

// Uses find rather than operator[], so asking for an unknown placement does not create an empty
// queue. The pointer refers into the map and is invalid once RemoveAds clears it.
AdsMgr::AdQueue* AdsMgr::FindQueue(AdType adType, const std::string& adScene)
{
    std::map<std::string, AdQueue>* queues = Queues(adType);
    if (!queues)
        return nullptr;
    auto it = queues->find(adScene);
    return it == queues->end() ? nullptr : &it->second;
}

// The const_cast only reuses the lookup, which changes nothing; the queue goes out as const again.
const AdsMgr::AdQueue* AdsMgr::Queue(AdType adType, const std::string& adScene) const
{
    return const_cast<AdsMgr*>(this)->FindQueue(adType, adScene);
}

// The type is copied first because the unit is moved into its queue at the end. Once ads are
// removed, only rewarded units are filed; others are destroyed instead.
void AdsMgr::OnAdInit(std::shared_ptr<BaseAd> ad)
{
    const AdType type = ad->adConfig()->adType();
    std::map<std::string, AdQueue>* queues = Queues(type);
    if (!queues)
        return;
    if (m_IsRemovedAds && type != AdType::Reward)
    {
        ad->DestroyAd();
        return;
    }
    (*queues)[ad->adConfig()->sceneName].push_back(std::move(ad));
}

void AdsMgr::PreLoadAllAd()
{
    for (const auto& entry : m_PlatformAdapters)
        entry.second->LoadAllAd();
}

// The results of IsReady are ignored: the calls are made for their side effect of re-arming units
// that have run out of retries. Banners are not polled.
void AdsMgr::CheckAdState()
{
    m_CheckTimerId = Lumo::Timer::S()->Post2Really(
        [this, alive = std::weak_ptr<bool>(m_Alive)](int)
        {
            // The weak flag expires with the manager, so a late tick returns before it touches the
            // captured this.
            if (alive.expired())
                return;
            for (const auto* queues : {&m_Inters, &m_Rewards})
                for (const auto& [scene, queue] : *queues)
                    for (const std::shared_ptr<BaseAd>& ad : queue)
                        ad->IsReady(true);
        },
        kCheckSeconds, -1);
}

// Stops at the first ready ad, so the units behind it are not queried. Banner and All answer false
// without a lookup.
bool AdsMgr::IsAdReady(AdType adType, const std::string& adScene)
{
    if (adType != AdType::Interstitial && adType != AdType::Reward)
        return false;
    AdQueue* queue = FindQueue(adType, adScene);
    if (!queue)
        return false;
    for (const std::shared_ptr<BaseAd>& ad : *queue)
        if (ad->IsReady(true))
            return true;
    return false;
}

bool AdsMgr::ShowInter(const std::string& sceneName)
{
    // Raised before any check, so listeners also hear of shows that then fail.
    onAdPrepare.Invoke(AdType::Interstitial);
    if (!m_AdShowStrategy)
    {
        ReportAllShowFailed(AdReportEvents::InterstitialAd);
        return false;
    }
    AdQueue* queue = FindQueue(AdType::Interstitial, sceneName);
    // An unknown placement is only logged; the all-failed event is kept for a missing strategy or
    // a queue with nothing to show.
    if (!queue)
    {
        Engine::Debug::LogError("no " + sceneName);
        return false;
    }
    if (m_AdShowStrategy->ShowAd(queue))
        return true;
    ReportAllShowFailed(AdReportEvents::InterstitialAd);
    return false;
}

bool AdsMgr::ShowReward(const std::string& sceneName, std::function<void(BaseAd*, bool)> callback, bool)
{
    onAdPrepare.Invoke(AdType::Reward);
    if (m_AdShowStrategy)
    {
        AdQueue* queue = FindQueue(AdType::Reward, sceneName);
        if (!queue)
        {
            Engine::Debug::LogError("no " + sceneName);
            return false;
        }
        if (m_AdShowStrategy->ShowAd(queue))
        {
            // Stored only after the show was accepted. A failed show drops its callback uncalled
            // and leaves the one already pending untouched.
            onAdReward = std::move(callback);
            return true;
        }
    }
    ReportAllShowFailed(AdReportEvents::RewardedAd);
    return false;
}

void AdsMgr::ShowBanner(const std::string& adScene)
{
    // The first banner chosen is kept: later calls show it again without looking at adScene or its
    // readiness, until RemoveAds resets it.
    if (m_CurrentBanner)
    {
        m_CurrentBanner->ShowAd();
        return;
    }
    AdQueue* queue = FindQueue(AdType::Banner, adScene);
    if (!queue)
        return;
    // Takes the first ready banner in filing order; the show strategy is not consulted.
    for (const std::shared_ptr<BaseAd>& ad : *queue)
        if (ad->IsReady(true))
        {
            m_CurrentBanner = ad;
            ad->ShowAd();
            return;
        }
}

void AdsMgr::HideBanner()
{
    if (m_CurrentBanner)
        m_CurrentBanner->HideAd();
}

// Rewarded queues stay. Setting the flag also makes OnAdInit destroy banner and interstitial units
// that arrive later.
void AdsMgr::RemoveAds()
{
    m_IsRemovedAds = true;
    for (auto* queues : {&m_Banners, &m_Inters})
    {
        for (const auto& [scene, queue] : *queues)
            for (const std::shared_ptr<BaseAd>& ad : queue)
                ad->DestroyAd();
        queues->clear();
    }
    // Without this, ShowBanner would go on showing a unit that has just been destroyed.
    m_CurrentBanner = nullptr;
}

// A value other than these two leaves the current strategy in place.
void AdsMgr::SetAdShowStrategy(AdShowStrategy strategy)
{
    Log("set show strategy : " + std::string(EnumName(strategy)));
    if (strategy == AdShowStrategy::Priority)
        m_AdShowStrategy = std::make_unique<AdPriorityShowStrategy>();
    else if (strategy == AdShowStrategy::PlatformRate)
        m_AdShowStrategy = std::make_unique<AdPlatformRateShowStrategy>();
}

std::string AdsMgr::GetAdsState(AdType adType, const std::string& adScene)
{
    if (adType != AdType::Interstitial && adType != AdType::Reward)
        return "";
    AdQueue* queue = FindQueue(adType, adScene);
    if (!queue)
        return "";
    std::string state;
    // For a ready unit "a" followed by an unready "b" the result is "a-1,b-0,", with the trailing
    // comma kept. The query uses IsReady(true), so it can re-arm units just as the timer does.
    for (const std::shared_ptr<BaseAd>& ad : *queue)
        state += ad->adConfig()->adUnit + "-" + (ad->IsReady(true) ? "1" : "0") + ",";
    return state;
}

void AdsMgr::OnAdRevenue(double value, const std::string& currency, AdPlatform adPlatform, const std::string& mediation,
                         const std::string& precision, const std::string& format, const std::string& adUnit)
{
    AdRevenueReport::Report(value, currency, adPlatform, mediation, precision, format, adUnit);
    Engine::MainThreadDispatcher::Post(
        [this, alive = std::weak_ptr<bool>(m_Alive), value]
        {
            if (!alive.expired())
                BookLifeTimeValue(value);
        });
}

// The new total is saved before the listeners run, so they already see it in ltv(): a total of
// 1.25 and a value of 0.5 give 1.75.
void AdsMgr::BookLifeTimeValue(double value)
{
    m_LifeTimeValue += value;
    Engine::PlayerPrefs::SetString(m_LifeTimeValueKey, Lumo::CustomExtensions::DoubleToStr(m_LifeTimeValue));
    onAdRevenue.Invoke(value);
    onAdRevenueEvent.Invoke(value);
}

// Overwrites the total in memory, so it must run before the first booking. Init calls it in the
// same step as the first loads, and bookings are posted to a later one.
void AdsMgr::LoadLTV()
{
    m_LifeTimeValue = Lumo::CustomExtensions::StrToDouble(Engine::PlayerPrefs::GetString(m_LifeTimeValueKey, "0"));
}
