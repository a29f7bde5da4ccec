/*
 * Runs the load, retry and readiness cycle common to the MAX full-screen units, leaving the
 * format's SDK calls to the subclass. LoadAd requests an ad and starts the time-out; the SDK's
 * answer or the time-out then ends in OnLoaded or OnLoadFailed. Success stamps m_ReadyTime and
 * resets the retry state, while TryAdReload schedules another LoadAd after a growing wait. The
 * retry flag, retry count and cancellation source must change together, or a waiting retry could
 * block or duplicate a later one.
 */
#include "SdkAdapter/Ads/MaxAdapter/MaxFullScreenAd.h"

#include "Engine/Core/Time.h"
#include "LumoFramework/Scripts/Framework/DebugModule/Log.h"
#include "LumoFramework/Scripts/Framework/TimerModule/Timer.h"
#include "SdkAdapter/Ads/AdReportEvents.h"
#include "SdkAdapter/Ads/AdsMgr.h"
#include "SdkAdapter/Ads/Utils/AdsLog.h"

#include <algorithm>
#include <cmath>

// Call once per unit: each call adds another set of handlers. Callbacks() is virtual and picks the
// format's set.
void MaxFullScreenAd::Init(std::shared_ptr<AdConfig> config)
{
    m_Config = std::move(config);
    AdsMgr::Log("init ad :" + UnitArgs());
    Sdk::Ads::MaxSdkCallbacks::Format& callbacks = Callbacks();
    callbacks.OnAdLoadedEvent += ForThisUnit<MaxFullScreenAd, Sdk::Ads::MaxAdInfo>(
        [](MaxFullScreenAd& self, const Sdk::Ads::MaxAdInfo& info) { self.OnLoaded(info); });
    callbacks.OnAdLoadFailedEvent += ForThisUnit<MaxFullScreenAd, Sdk::Ads::MaxErrorInfo>(
        [](MaxFullScreenAd& self, const Sdk::Ads::MaxErrorInfo& error) { self.OnLoadFailed(error.Message); });
    callbacks.OnAdDisplayedEvent += ForThisUnit<MaxFullScreenAd, Sdk::Ads::MaxAdInfo>(
        [](MaxFullScreenAd& self, const Sdk::Ads::MaxAdInfo& info) { self.OnDisplayed(info); });
    callbacks.OnAdDisplayFailedEvent += ForThisUnit<MaxFullScreenAd, Sdk::Ads::MaxErrorInfo, Sdk::Ads::MaxAdInfo>(
        [](MaxFullScreenAd& self, const Sdk::Ads::MaxErrorInfo& error, const Sdk::Ads::MaxAdInfo&)
        { self.OnDisplayFailed(error); });
    callbacks.OnAdHiddenEvent += ForThisUnit<MaxFullScreenAd, Sdk::Ads::MaxAdInfo>(
        [](MaxFullScreenAd& self, const Sdk::Ads::MaxAdInfo&) { self.OnHidden(); });
    callbacks.OnAdRevenuePaidEvent += ForThisUnit<MaxFullScreenAd, Sdk::Ads::MaxAdInfo>(
        [](MaxFullScreenAd& self, const Sdk::Ads::MaxAdInfo& info) { self.BookMaxRevenue(info, self.TypeName()); });
}

void MaxFullScreenAd::ReportLoad(const char* name, const std::string& network) const
{
    Report(name, MakeEventArgs({{"adNetwork", network}, {"format", TypeName()}, {"adUnit", m_Config->adUnit}}));
}

void MaxFullScreenAd::LoadAd()
{
    AdsMgr::Log("load ad :" + UnitArgs());
    // Zero means that no loaded ad is on record, so TimeReady stays false until OnLoaded stamps a
    // new time.
    m_ReadyTime = 0.0f;
    RequestAd();
    StartLoadTimeOut();
    ReportLoad(AdReportEvents::ad_load_prepare, "max");
}

void MaxFullScreenAd::OnLoaded(const Sdk::Ads::MaxAdInfo& info)
{
    CancelLoadTimeOut();
    // After a time-out a retry may already be waiting when the late answer arrives; left alone, it
    // would request another ad over this one.
    CancelRetry();
    AdsMgr::Log(LoadSuccessLine());
    // The next failure starts again at the shortest wait.
    m_TryReloadCount = 0;
    // Stamped before OnAdLoadSuccess, so whoever reacts to the success already finds the age check
    // passing.
    m_ReadyTime = Engine::Time::time();
    ReportLoad(AdReportEvents::ad_load_success, "max_" + info.NetworkName);
    OnAdLoadSuccess();
}

void MaxFullScreenAd::OnLoadFailed(const std::string& message)
{
    CancelLoadTimeOut();
    Lumo::Log::e("ad load failed " + message + " :" + UnitArgs(), Lumo::Log::LogFlag::Error);
    Report(AdReportEvents::ad_load_failed, MakeEventArgs({{"adNetwork", std::string("max")},
                                                          {"format", TypeName()},
                                                          {"adUnit", m_Config->adUnit},
                                                          {"msg", message}}));
    OnAdLoadFailed();
}

// Shares the failure path of a real SDK error, so a time-out is logged and reported in the same
// way.
void MaxFullScreenAd::LoadTimedOut()
{
    OnAdLoadTimeOut();
    OnLoadFailed("load time out");
}

bool MaxFullScreenAd::TimeReady() const
{
    // The limit is exclusive: an ad stamped at 100 is fresh at 3099 and stale at 3100.
    return m_ReadyTime > 0.0f && Engine::Time::time() - m_ReadyTime < kReadySeconds;
}

bool MaxFullScreenAd::IsReady(bool)
{
    const bool ready = SdkReady() && TimeReady();
    ReadyChecked(ready);
    // Asking for readiness can therefore start a load, so this is not a pure query.
    if (!ready)
        TryReloadWhenLoadFailedMax();
    return ready;
}

void MaxFullScreenAd::ReportShowSuccess(const Sdk::Ads::MaxAdInfo& info) const
{
    Report(AdReportEvents::ad_show_succcss,
           MakeEventArgs(
               {{"adNetwork", "max_" + info.NetworkName}, {"format", TypeName()}, {"adUnit", m_Config->adUnit}}));
}

void MaxFullScreenAd::TryAdReload()
{
    // One retry waits at a time; further failures meanwhile neither add a timer nor raise the
    // count.
    if (_retring)
        return;
    _retring = true;
    AdsLog::Log("try reload ad " + PlatformAndType() + " reload count " + std::to_string(m_TryReloadCount));
    const int n = m_TryReloadCount++;
    if (!_cts)
        _cts.emplace();
    // The exponent is n + 1: n = 0 waits 2 seconds, n = 3 waits 16 and n = 4 waits 32. From n = 5
    // the exponent stays at 6, giving 64, which the cap brings back to 32.
    const float wait = std::min(std::ldexp(1.0f, std::min(n + 1, 6)), kMaxRetrySeconds);
    const std::weak_ptr<BaseAd> unit = weak_from_this();
    Lumo::Timer::S()->Post2Scale(
        [unit, token = _cts->Token()](int)
        {
            auto self = std::static_pointer_cast<MaxFullScreenAd>(unit.lock());
            // A cancelled timer still fires. It must leave before touching _retring, which may by
            // then belong to a newer retry.
            if (!self || token.IsCancellationRequested())
                return;
            // Cleared before LoadAd so that a failure of this load can schedule the next retry.
            self->_retring = false;
            self->LoadAd();
        },
        wait);
}

void MaxFullScreenAd::CancelRetry()
{
    if (!_cts)
        return;
    _cts->Cancel();
    // A cancelled source stays cancelled, so it is dropped and the next TryAdReload makes a fresh
    // one.
    _cts.reset();
    _retring = false;
}

void MaxFullScreenAd::TryReloadWhenLoadFailedMax()
{
    // Clears the waiting retry before the base method runs; below the limit, the retry keeps its
    // turn.
    if (m_TryReloadCount >= m_TryReloadMax)
        CancelRetry();
    AdapterBaseAd::TryReloadWhenLoadFailedMax();
}
