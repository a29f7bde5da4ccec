/*
 * Holds the loading, expiry and retry logic common to full-screen units, leaving the actual
 * request and some hooks to derived classes. LoadAd drops the old ad, requests a new one and
 * starts a time-out; the answer ends in OnLoadSucceeded or OnLoadFailed. Retries are counted in
 * m_TryReloadCount and spaced by TryAdReload, while IsReady and ReloadWhenStale can start loads
 * outside that sequence. The flags _isLoading and _retring keep these paths from starting
 * overlapping loads.
 */
#include "SdkAdapter/Ads/StrategyAdMobAdapter/StrategyAdmobFullScreenAd.h"

#include "Engine/Core/Time.h"
#include "LumoFramework/Scripts/Framework/DebugModule/Log.h"
#include "LumoFramework/Scripts/Framework/TimerModule/Timer.h"
#include "SdkAdapter/Ads/BaseAdapter/BaseStrategyAdapter.h"
#include "SdkAdapter/Ads/Utils/AdsLog.h"
#include "SdkAdapter/Ads/VeskAdEvent.h"
#include "SdkAdapter/EventReports/EventReportMgr.h"

StrategyAdmobFullScreenAd::StrategyAdmobFullScreenAd(std::shared_ptr<AdConfig> config,
                                                     std::weak_ptr<BaseStrategyAdapter> owner,
                                                     AdLoadStrategy loadStrategy)
    : StrategyBaseAd(std::move(config), std::move(owner), loadStrategy)
{
    AdsLog::Log("init ad :" + UnitArgs());
}

// Pending timers hold the unit weakly, so they need no cancelling here.
StrategyAdmobFullScreenAd::~StrategyAdmobFullScreenAd()
{
    if (m_Ad)
        m_Ad->Destroy();
}

std::string StrategyAdmobFullScreenAd::PlatformAndType() const
{
    return std::string(EnumName(m_Config->platform())) + " " + std::string(EnumName(m_Config->adType()));
}

std::string StrategyAdmobFullScreenAd::UnitArgs() const
{
    return PlatformAndType() + " " + m_Config->adUnit;
}

// Always starts a fresh load and gives up an ad that is still held, even a showable one. Callers
// that want to keep a ready ad must test for it first.
void StrategyAdmobFullScreenAd::LoadAd()
{
    UpdateSimple();
    if (m_Ad)
    {
        // Runs while the old ad still exists, so the hook can still look at it.
        BeforeReplacingAd();
        DestroyAd();
    }
    m_ReadyTime = 0.0f;
    // Gives this request its own number; a time-out or a newer load moves _loadIndex on, so a late
    // answer can be told from the current one.
    ++_loadIndex;
    _time = Engine::Time::time();
    _isAdLoadFailed = false;
    _isLoadTimeOut = false;
    _isLoading = true;
    AdsLog::Log("load ad :" + UnitArgs());
    RequestAd(_loadIndex);
    StartLoadTimeOut();
    if (sendEvent)
        VeskAdEvent::LogEvent(VeskAdEvent::v_ad_load_start, *this, RetryCount());
}

void StrategyAdmobFullScreenAd::LoadAnswered()
{
    // While this flag is set the retry and reload paths decline to load, so it has to be cleared
    // as soon as an answer arrives.
    _isLoading = false;
    CancelLoadTimeOut();
}

void StrategyAdmobFullScreenAd::OnLoadFailed(const std::optional<Sdk::Ads::LoadAdError>& error)
{
    // A failure can arrive without an error object; it is then reported with code 0 and an empty
    // message.
    const int code = error ? error->GetCode() : 0;
    const std::string message = error ? error->GetMessage() : "";
    _isAdLoadFailed = true;
    Lumo::Log::e("ad load failed " + message + " :" + UnitArgs(), Lumo::Log::LogFlag::Error);
    EventArgs args = MakeEventArgs(
        {{"ad_load_time", static_cast<double>(Engine::Time::time() - _time)},
         {"ad_error_code", code},
         {"ad_error_message", message.size() > kErrorMessageMax ? message.substr(0, kErrorMessageMax - 1) : message}});
    if (sendEvent)
        VeskAdEvent::LogEvent(VeskAdEvent::v_ad_load_failed, *this, RetryCount(), args);
    OnAdLoadFailed();
    AfterLoadFailedHook(code, message);
}

void StrategyAdmobFullScreenAd::OnLoadSucceeded(std::shared_ptr<Sdk::Ads::FullScreenAd> ad)
{
    AdsLog::Log(LoadSuccessLine());
    // A success restores the full number of retries for later failures.
    m_TryReloadCount = 0;
    m_ReadyTime = Engine::Time::time();
    m_Ad = std::move(ad);
    // Kept in a member so OnPaid can name the mediation without asking the ad again.
    m_Mediation = m_Ad->GetResponseInfo().GetMediationAdapterClassName();
    // Callbacks are attached before OnAdLoadSuccess announces the ad, so a show started from there
    // would not miss them. The weak pointer keeps the ad from owning its unit.
    FullScreenAdCallbacks<StrategyAdmobFullScreenAd>::Subscribe(weak_from_this(), *m_Ad);
    if (sendEvent)
        VeskAdEvent::LogEvent(VeskAdEvent::v_ad_load_succeed, *this, RetryCount(),
                              MakeEventArgs({{"ad_load_time", static_cast<double>(m_ReadyTime - _time)}}));
    OnAdLoadSuccess();
}

void StrategyAdmobFullScreenAd::StartLoadTimeOut()
{
    // At most one time-out is pending per unit, so an older timer can't end a newer load.
    CancelLoadTimeOut();
    const std::weak_ptr<BaseAd> unit = weak_from_this();
    _timeOutTimerId = Lumo::Timer::S()->Post2Scale(
        [unit](int)
        {
            if (auto self = unit.lock())
                static_cast<StrategyAdmobFullScreenAd&>(*self).OnLoadTimeOut();
        },
        kLoadTimeOutSeconds);
}

void StrategyAdmobFullScreenAd::CancelLoadTimeOut()
{
    // An id of -1 means no timer, which makes repeated calls harmless.
    if (_timeOutTimerId != -1)
        Lumo::Timer::S()->Cancel(_timeOutTimerId);
    _timeOutTimerId = -1;
}

void StrategyAdmobFullScreenAd::OnLoadTimeOut()
{
    _timeOutTimerId = -1;
    _isLoading = false;
    _isLoadTimeOut = true;
    // Moves past the number given to RequestAd, so an answer to the abandoned request no longer
    // matches.
    ++_loadIndex;
    OnAdLoadTimeOut();
}

bool StrategyAdmobFullScreenAd::HasReadyAd() const
{
    // Ready takes a held ad that the SDK can still show, a recorded load time and an age strictly
    // below kReadySeconds; at exactly that age the ad has expired.
    return m_Ad && m_Ad->CanShowAd() && m_ReadyTime > 0.0f && Engine::Time::time() - m_ReadyTime < kReadySeconds;
}

// More than a query: for a Normal unit that is not ready it may start a new load. The result is
// the state before that load, so it stays false.
bool StrategyAdmobFullScreenAd::IsReady(bool log)
{
    const bool ready = HasReadyAd();
    if (log)
        AdsLog::Log(ReadyLine(ready));
    if (!ready && m_Config->strategy() == AdStrategy::Normal)
        TryReloadWhenLoadFailedMax();
    return ready;
}

void StrategyAdmobFullScreenAd::DestroyAd()
{
    if (m_Ad)
        m_Ad->Destroy();
    m_Ad = nullptr;
}

void StrategyAdmobFullScreenAd::TryReloadWhenLoadFailedMax()
{
    AdsLog::Log(PlatformAndType().insert(0, "try reload count max ") +
                " :reload count=" + std::to_string(m_TryReloadCount) + " ");
    // Acts only when all retries are used up and neither a retry nor a load is under way; until
    // then the normal retry sequence is left to run.
    if (m_TryReloadCount < m_TryReloadMax || _retring || _isLoading)
        return;
    // Gives the new load a full set of retries of its own.
    m_TryReloadCount = 0;
    AdsLog::Log(PlatformAndType() + " load when show failed");
    DestroyAd();
    LoadAd();
}

void StrategyAdmobFullScreenAd::ReloadWhenStale()
{
    // Covers a Normal unit whose held ad has expired or can't be shown. A unit holding no ad is
    // left to the retry path.
    if (m_Config->strategy() != AdStrategy::Normal || !m_Ad || HasReadyAd() || _isLoading || _retring)
        return;
    AdsLog::Log(PlatformAndType() + " reload the ad that can no longer be shown");
    LoadAd();
}

void StrategyAdmobFullScreenAd::TryAdReload()
{
    // One retry may wait at a time, and none is scheduled once the limit is reached.
    if (_retring || m_TryReloadCount >= m_TryReloadMax)
        return;
    _retring = true;
    AdsLog::Log("try reload ad " + PlatformAndType() + " reload count " + std::to_string(m_TryReloadCount));
    // Counted when scheduled rather than when loaded, so a retry that finds an ad ready still uses
    // one up.
    ++m_TryReloadCount;
    // The count is already raised here: a slow unit waits 10 seconds for its first retry, 30 for
    // its second and 10 for later ones; other units wait half a second.
    const float wait = slow() ? (m_TryReloadCount == 2 ? 30.0f : 10.0f) : 0.5f;
    const std::weak_ptr<BaseAd> unit = weak_from_this();
    Lumo::Timer::S()->Post2Scale(
        [unit](int)
        {
            auto self = std::static_pointer_cast<StrategyAdmobFullScreenAd>(unit.lock());
            if (!self)
                return;
            self->_retring = false;
            // Things may have changed during the wait: another path may have loaded an ad or be
            // loading one, and LoadAd would discard it.
            if (!self->HasReadyAd() && !self->_isLoading)
                self->LoadAd();
        },
        wait);
}

// A held ad decides the state before any load flag is looked at. Without one, loading comes first,
// then time-out, then failure; LoadAd clears both result flags, so they describe the latest load.
int StrategyAdmobFullScreenAd::GetAdState()
{
    if (m_Ad)
    {
        if (HasReadyAd())
            return VeskAdEvent::AdStateReady;
        // Not ready yet still showable means the ad is too old, for instance held for
        // kReadySeconds or longer.
        return m_Ad->CanShowAd() ? VeskAdEvent::AdStateTimeOut : VeskAdEvent::AdStateCantShow;
    }
    if (_isLoading)
        return VeskAdEvent::AdStateLoading;
    if (_isLoadTimeOut)
        return VeskAdEvent::AdStateLoadTimeOut;
    if (_isAdLoadFailed)
        return VeskAdEvent::AdStateLoadFailed;
    return VeskAdEvent::AdStateNotReady;
}

void StrategyAdmobFullScreenAd::OnShowFailed(const std::string& message)
{
    Lumo::Log::e(ShowFailedLine(message), Lumo::Log::LogFlag::Error);
    EventReportMgr::S()->ReportEvent(
        "ad_show_failed",
        MakeEventArgs({{"platform", std::string("admob")}, {"type", std::string(ShowFailedType())}, {"msg", message}}),
        EventPlatform::Firebase, false);
    // The adapter may be gone by now; the unit's own follow-up runs either way.
    if (auto owner = adapter.lock())
        owner->OnAdShowFailed(this);
    AfterShowFailed();
}

void StrategyAdmobFullScreenAd::OnPaid(const Sdk::Ads::AdValue& value)
{
    // Revenue can arrive after the ad was released; the stored mediation name is then not used.
    const std::string mediation = m_Ad ? m_Mediation : "default";
    // The SDK gives the amount in millionths of the currency unit: 2500000 becomes 2.5.
    const float revenue = static_cast<float>(value.Value) / 1000000.0f;
    BookRevenue(static_cast<double>(revenue), value.CurrencyCode, "admob_" + mediation,
                Sdk::Ads::AdValue::PrecisionName(value.Precision));
    AdsLog::Log(PlatformAndType() + " imp:" + std::to_string(value.Value) + "," + value.CurrencyCode);
}
