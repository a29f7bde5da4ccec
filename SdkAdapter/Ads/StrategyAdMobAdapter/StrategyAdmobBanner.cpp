/*
 * Wraps one SDK banner view and takes it through load, time-out, show and revenue, telling
 * subscribers and analytics along the way. Create builds a hidden view; LoadBanner requests an ad
 * and starts a timer that OnLoaded or OnFailed cancels. A time-out or failure destroys the view,
 * and the next LoadBanner makes a new one. SDK callbacks go through OnMain, so the state they
 * change is touched on the main thread only.
 */
#include "SdkAdapter/Ads/StrategyAdMobAdapter/StrategyAdmobBanner.h"

#include "Engine/Core/Time.h"
#include "Engine/Tasks/MainThreadDispatcher.h"
#include "LumoFramework/Scripts/Framework/TimerModule/Timer.h"
#include "SdkAdapter/Ads/StrategyAdsMgr.h"
#include "SdkAdapter/Ads/Utils/AdsLog.h"
#include "SdkAdapter/Ads/VeskAdEvent.h"

#include <random>

namespace
{

constexpr int kFullWidth = 360;
constexpr std::size_t kErrorMessageMax = 100;

// Any thread: runs `work` on the main thread while the banner exists.
void OnMain(const std::weak_ptr<StrategyAdmobBanner>& banner, std::function<void(StrategyAdmobBanner&)> work)
{
    Engine::MainThreadDispatcher::Post(
        [banner, work = std::move(work)]
        {
            // The locked pointer keeps the banner alive until the work returns, even if a
            // subscriber drops the last other owner.
            if (auto self = banner.lock())
                work(*self);
        });
}

} // namespace

// Construction takes two steps because CreateView uses weak_from_this, which works only once a
// shared_ptr owns the object. No ad is requested yet.
std::shared_ptr<StrategyAdmobBanner> StrategyAdmobBanner::Create(const std::string& unitId, AdStrategy strategy,
                                                                 int index)
{
    std::shared_ptr<StrategyAdmobBanner> banner(new StrategyAdmobBanner(unitId, strategy, index));
    banner->CreateView();
    AdsLog::Log("[Banner] Init Banner, UnitId: " + unitId);
    return banner;
}

// m_Config must read m_UnitId, not the moved-from parameter; this works because m_UnitId is
// declared first and so initialised first.
StrategyAdmobBanner::StrategyAdmobBanner(std::string unitId, AdStrategy strategy, int index)
    : m_UnitId(std::move(unitId)), m_Index(index),
      m_Config(AdPlatform::Admob, AdType::Banner, strategy, "banner", m_UnitId, index)
{
}

// A time-out timer may still be pending; its weak pointer then fails to lock and it does nothing.
StrategyAdmobBanner::~StrategyAdmobBanner()
{
    if (m_View)
        m_View->Destroy();
}

void StrategyAdmobBanner::CreateView()
{
    m_View = Sdk::Ads::BannerView::Create(m_UnitId, kFullWidth, Sdk::Ads::BannerView::AdPosition::Bottom);
    // The banner owns the view, so handlers holding a strong pointer would form a cycle and keep
    // both alive. Error and value are copied into the queued work, as the references may not
    // outlive the callback.
    const std::weak_ptr<StrategyAdmobBanner> self = weak_from_this();
    m_View->OnBannerAdLoaded += [self] { OnMain(self, [](StrategyAdmobBanner& b) { b.OnLoaded(); }); };
    m_View->OnBannerAdLoadFailed += [self](const Sdk::Ads::LoadAdError& error)
    { OnMain(self, [error](StrategyAdmobBanner& b) { b.OnFailed(error); }); };
    m_View->OnAdImpressionRecorded += [self] { OnMain(self, [](StrategyAdmobBanner& b) { b.OnImpression(); }); };
    m_View->OnAdPaid +=
        [self](const Sdk::Ads::AdValue& value) { OnMain(self, [value](StrategyAdmobBanner& b) { b.OnPaid(value); }); };
    // Each new view starts hidden, so one recreated after a failure needs ShowBanner again even if
    // the previous view was visible.
    m_View->Hide();
}

void StrategyAdmobBanner::DestroyView()
{
    if (!m_View)
        return;
    AdsLog::Log("[Banner] Destroy Banner, UnitId: " + m_UnitId);
    m_View->Destroy();
    m_View = nullptr;
}

void StrategyAdmobBanner::Report(const char* evt, const EventArgs& args) const
{
    // The flag is false until the first LoadBanner. Null args are replaced by an empty set.
    if (m_SendEvent)
        VeskAdEvent::LogEvent(evt, m_Config, m_Index, args ? args : MakeEventArgs());
}

void StrategyAdmobBanner::LoadBanner()
{
    static thread_local std::mt19937 random{std::random_device{}()};
    // Drawn once per load, so the events of one load are sent or dropped together. With a
    // percentage of 0.25, about a quarter of loads report; with 1.0 all do, since the draw stays
    // below 1.
    m_SendEvent = std::uniform_real_distribution<double>(0.0, 1.0)(random) <= StrategyAdsMgr::SimpleEventPercentage;
    m_Loaded = false;
    m_TimedOut = false;
    m_StartTime = Engine::Time::time();
    if (!m_View) // a time-out or a failure destroyed the previous view
        CreateView();
    m_View->LoadAd(Sdk::Ads::AdRequest{});
    AdsLog::Log("[Banner] Load Banner, UnitId: " + m_UnitId);
    Report(VeskAdEvent::v_ad_load_start);
    // A timer left from an earlier load would cut this one short: reloading after 10 seconds would
    // leave the new request only 5 of its 15.
    if (m_TimeOutTimerId != -1)
        Lumo::Timer::S()->Cancel(m_TimeOutTimerId);
    const std::weak_ptr<StrategyAdmobBanner> self = weak_from_this();
    m_TimeOutTimerId = Lumo::Timer::S()->Post2Scale(
        [self](int)
        {
            if (auto banner = self.lock())
                banner->OnTimeOut();
        },
        kLoadTimeOutSeconds);
}

void StrategyAdmobBanner::OnTimeOut()
{
    // The timer has fired, so its id is cleared first and nothing later cancels a spent timer.
    m_TimeOutTimerId = -1;
    AdsLog::Log("[Banner] Banner Ad Load TimeOut, UnitId: " + m_UnitId);
    // Makes OnLoaded ignore a late answer. Subscribers get no event for a time-out; they can read
    // timedOut().
    m_TimedOut = true;
    DestroyView();
    Report(VeskAdEvent::v_ad_load_timeout);
}

void StrategyAdmobBanner::OnLoaded()
{
    if (m_TimeOutTimerId != -1)
        Lumo::Timer::S()->Cancel(m_TimeOutTimerId);
    m_TimeOutTimerId = -1;
    // A load callback may already have been queued when the time-out destroyed the view; accepting
    // it would mark a banner without a view as loaded.
    if (m_TimedOut)
        return;
    // Set before the event, so subscribers already see loaded() as true.
    m_Loaded = true;
    OnAdLoaded.Invoke(this);
    AdsLog::Log("[Banner] Banner Loaded, UnitId: " + m_UnitId);
    Report(VeskAdEvent::v_ad_load_succeed,
           MakeEventArgs({{"ad_load_time", static_cast<double>(Engine::Time::time() - m_StartTime)}}));
}

void StrategyAdmobBanner::OnFailed(const Sdk::Ads::LoadAdError& error)
{
    if (m_TimeOutTimerId != -1)
        Lumo::Timer::S()->Cancel(m_TimeOutTimerId);
    m_TimeOutTimerId = -1;
    m_Loaded = false;
    DestroyView();
    AdsLog::Log("[Banner] Banner Load Failed, UnitId: " + m_UnitId);
    const std::string& message = error.GetMessage();
    Report(VeskAdEvent::v_ad_load_failed,
           MakeEventArgs({{"ad_load_time", static_cast<double>(Engine::Time::time() - m_StartTime)},
                          {"ad_error_code", error.GetCode()},
                          {"ad_error_message",
                           message.size() > kErrorMessageMax ? message.substr(0, kErrorMessageMax - 1) : message}}));
    // Raised last because a subscriber may call LoadBanner at once, which would reset the start
    // time and the sampling draw used by the report above.
    OnAdLoadFailed.Invoke(this);
}

// Driven by the SDK's recorded impression, not by ShowBanner, so v_ad_show counts impressions
// rather than requests to show.
void StrategyAdmobBanner::OnImpression()
{
    OnAdShowed.Invoke(this);
    AdsLog::Log("[Banner] Banner Show Callback, UnitId: " + m_UnitId);
    Report(VeskAdEvent::v_ad_show);
}

void StrategyAdmobBanner::OnPaid(const Sdk::Ads::AdValue& value)
{
    OnAdRevenue.Invoke(this, value);
    AdsLog::Log("[Banner] Banner Ad Revenue, UnitId: " + m_UnitId);
}

// Does not load anything; without a view it only writes the log line.
void StrategyAdmobBanner::ShowBanner()
{
    if (m_View)
        m_View->Show();
    AdsLog::Log("[Banner] Show Banner, UnitId: " + m_UnitId);
}

// Keeps the view and its ad, so ShowBanner can bring it back without a new load.
void StrategyAdmobBanner::HideBanner()
{
    if (m_View)
        m_View->Hide();
    AdsLog::Log("[Banner] Hide Banner, UnitId: " + m_UnitId);
}

// Falls back to "default" when a time-out or failure has destroyed the view.
std::string StrategyAdmobBanner::GetMediation() const
{
    return m_View ? m_View->GetResponseInfo().GetMediationAdapterClassName() : "default";
}
