/*
 * Implements the timers, main-thread hand-over and revenue booking that the concrete ad units
 * build on. Timers and posted work hold a unit weakly and lock it when they run, so neither keeps
 * it alive. Failed loads come back through TryAdReload until the budget is spent;
 * TryReloadWhenLoadFailedMax then opens a new one.
 */
#include "SdkAdapter/Ads/BaseAdapter/AdapterBaseAd.h"

#include "Engine/Tasks/MainThreadDispatcher.h"
#include "LumoFramework/Scripts/Framework/DebugModule/Log.h"
#include "LumoFramework/Scripts/Framework/TimerModule/Timer.h"
#include "LumoFramework/Scripts/Tools/CustomExtensions.h"
#include "SdkAdapter/Ads/AdReportEvents.h"
#include "SdkAdapter/Ads/AdsMgr.h"
#include "SdkAdapter/Ads/Utils/AdsLog.h"
#include "SdkAdapter/EventReports/EventReportMgr.h"

AdapterBaseAd::~AdapterBaseAd()
{
    CancelLoadTimeOut();
}

void AdapterBaseAd::StartLoadTimeOut()
{
    // Keeps at most one time-out pending per unit; a new load starts the full 30 seconds again.
    CancelLoadTimeOut();
    const std::weak_ptr<BaseAd> unit = weak_from_this();
    _timeOutTimerId = Lumo::Timer::S()->Post2Scale(
        [unit](int)
        {
            auto self = std::static_pointer_cast<AdapterBaseAd>(unit.lock());
            if (!self)
                return;
            // Cleared before the hook runs, so a load started inside it does not cancel the timer
            // that has just fired.
            self->_timeOutTimerId = -1;
            self->LoadTimedOut();
        },
        kLoadTimeOutSeconds);
}

void AdapterBaseAd::CancelLoadTimeOut()
{
    if (_timeOutTimerId != -1)
        Lumo::Timer::S()->Cancel(_timeOutTimerId);
    _timeOutTimerId = -1;
}

void AdapterBaseAd::Post(const std::weak_ptr<BaseAd>& unit, std::function<void(BaseAd&)> work)
{
    Engine::MainThreadDispatcher::Post(
        [unit, work = std::move(work)]
        {
            // The locked pointer keeps the unit alive until the work has returned.
            if (auto self = unit.lock())
                work(*self);
        });
}

std::string AdapterBaseAd::TypeName() const
{
    return std::string(EnumName(m_Config->adType()));
}

std::string AdapterBaseAd::PlatformAndType() const
{
    return std::string(EnumName(m_Config->platform())) + " " + TypeName();
}

std::string AdapterBaseAd::UnitArgs() const
{
    return PlatformAndType() + " " + m_Config->adUnit;
}

void AdapterBaseAd::Report(const char* name, const EventArgs& args)
{
    EventReportMgr::S()->ReportEvent(name, args, EventPlatform::Firebase, false);
}

void AdapterBaseAd::TryAdReload()
{
    // One retry may be pending at a time. The count rises when a retry is scheduled, so with a
    // maximum of 3 the counts 0, 1 and 2 pass and 3 stops until a reset.
    if (_retring || m_TryReloadCount >= m_TryReloadMax)
        return;
    _retring = true;
    AdsLog::Log("try reload ad " + PlatformAndType() + " reload count " + std::to_string(m_TryReloadCount));
    ++m_TryReloadCount;
    const std::weak_ptr<BaseAd> unit = weak_from_this();
    Lumo::Timer::S()->Post2Scale(
        [unit](int)
        {
            auto self = std::static_pointer_cast<AdapterBaseAd>(unit.lock());
            if (!self)
                return;
            // Cleared before loading, so a failure reported from within LoadAd can schedule the
            // next retry.
            self->_retring = false;
            self->LoadAd();
        },
        kRetrySeconds);
}

void AdapterBaseAd::TryReloadWhenLoadFailedMax()
{
    AdsLog::Log("try reload count max " + PlatformAndType() + " :reload count=" + std::to_string(m_TryReloadCount) +
                " ");
    // While retries remain, the call does nothing but log.
    if (m_TryReloadCount < m_TryReloadMax)
        return;
    // Reset before the reload below, so that load has the full number of retries again.
    m_TryReloadCount = 0;
    AdsLog::Log(PlatformAndType() + " load when show failed");
    Report(AdReportEvents::ad_reload_failed_max,
           MakeEventArgs({{"format", TypeName()},
                          {"adNetwork", std::string(EnumName(m_Config->platform()))},
                          {"adUnit", m_Config->adUnit}}));
    DestroyAd();
    LoadAd();
}

void AdapterBaseAd::BookAdmobPaid(const Sdk::Ads::AdValue& value, const std::string& mediationClass,
                                  const std::string& format)
{
    // The SDK gives millionths of the currency unit: 12500 becomes about 0.0125.
    const float revenue = static_cast<float>(value.Value) / 1000000.0f;
    AdsMgr::S()->OnAdRevenue(static_cast<double>(revenue), value.CurrencyCode, AdPlatform::Admob,
                             "admob_" + mediationClass, Sdk::Ads::AdValue::PrecisionName(value.Precision), format,
                             m_Config->adUnit);
    AdsLog::Log(PlatformAndType() + " imp:" + std::to_string(value.Value) + "," + value.CurrencyCode);
}

void AdapterBaseAd::BookMaxRevenue(const Sdk::Ads::MaxAdInfo& info, const std::string& format)
{
    // Zero is not an error here and is still booked.
    if (info.Revenue < 0)
    {
        Lumo::Log::e("max revenue error", Lumo::Log::LogFlag::Error);
        return;
    }
    AdsMgr::S()->OnAdRevenue(info.Revenue, "USD", AdPlatform::Max, "max_" + info.NetworkName, info.RevenuePrecision,
                             format, m_Config->adUnit);
    AdsMgr::Log(PlatformAndType() + " imp:" + Lumo::CustomExtensions::DoubleToStr(info.Revenue));
}

void AdapterBaseAd::CompletePendingReward(bool reward)
{
    // The slot is emptied before the call, so a callback that starts another rewarded show does
    // not have its new callback wiped.
    if (auto callback = std::exchange(AdsMgr::S()->onAdReward, nullptr))
        callback(this, reward);
}
