/*
 * Carries a full-screen AdMob unit from load to show, failure or payment. LoadAd numbers each
 * request and starts the time-out; the answer ends in OnLoadSucceeded or FailLoad, and a time-out
 * ends in FailLoad as well. Derived classes issue the request and word the log lines.
 */
#include "SdkAdapter/Ads/AdMobAdapter/AdmobFullScreenAd.h"

#include "Engine/Core/Time.h"
#include "LumoFramework/Scripts/Framework/DebugModule/Log.h"
#include "SdkAdapter/Ads/AdReportEvents.h"
#include "SdkAdapter/Ads/Utils/AdsLog.h"

AdmobFullScreenAd::AdmobFullScreenAd(std::shared_ptr<AdConfig> config) : AdapterBaseAd(std::move(config)) {}

AdmobFullScreenAd::~AdmobFullScreenAd()
{
    DropAd();
}

void AdmobFullScreenAd::Init(std::shared_ptr<AdConfig> config)
{
    m_Config = std::move(config);
    AdsLog::Log("init ad :" + UnitArgs());
}

void AdmobFullScreenAd::ReportLoadEvent(const char* name) const
{
    Report(name,
           MakeEventArgs({{"format", TypeName()}, {"adNetwork", std::string("Admob")}, {"adUnit", m_Config->adUnit}}));
}

void AdmobFullScreenAd::LoadAd()
{
    // DropAd and not DestroyAd, which would also reset the retry count.
    DropAd();
    m_ReadyTime = 0.0f;
    AdsLog::Log("load ad :" + UnitArgs());
    // The new number marks answers to earlier requests as outdated.
    RequestAd(++_loadIndex);
    StartLoadTimeOut();
    ReportLoadEvent(AdReportEvents::ad_load_prepare);
}

void AdmobFullScreenAd::FailLoad(const std::string& message)
{
    Lumo::Log::e("ad load failed " + message + " :" + UnitArgs(), Lumo::Log::LogFlag::Error);
    ReportLoadEvent(AdReportEvents::ad_load_failed);
    OnAdLoadFailed();
}

void AdmobFullScreenAd::OnLoadSucceeded(std::shared_ptr<Sdk::Ads::FullScreenAd> ad)
{
    AdsLog::Log(LoadSuccessLine());
    // A success ends the run of retries, so the next failure counts from zero.
    m_TryReloadCount = 0;
    m_ReadyTime = Engine::Time::time();
    m_Ad = std::move(ad);
    // Kept as a copy so that OnPaid need not query the ad again.
    m_Mediation = m_Ad->GetResponseInfo().GetMediationAdapterClassName();
    FullScreenAdCallbacks<AdmobFullScreenAd>::Subscribe(weak_from_this(), *m_Ad);
    ReportLoadEvent(AdReportEvents::ad_load_success);
    OnAdLoadSuccess();
}

void AdmobFullScreenAd::LoadTimedOut()
{
    // Moves past the number of the timed-out request: if load 4 expires the index becomes 5, and a
    // late answer carrying 4 no longer matches.
    ++_loadIndex;
    OnAdLoadTimeOut();
    FailLoad("load time out");
}

bool AdmobFullScreenAd::IsReady(bool)
{
    // An ad loaded at game time 100 counts as ready while the time is below 3100. LoadAd sets
    // m_ReadyTime to 0, which rules out a unit still waiting for its answer.
    const bool ready =
        m_Ad && m_Ad->CanShowAd() && m_ReadyTime > 0.0f && Engine::Time::time() - m_ReadyTime < kReadySeconds;
    AdsLog::Log(ReadyLine(ready));
    // The query has a side effect: a negative result also calls the reload helper.
    if (!ready)
        TryReloadWhenLoadFailedMax();
    return ready;
}

void AdmobFullScreenAd::DropAd()
{
    if (m_Ad)
        m_Ad->Destroy();
    m_Ad = nullptr;
}

void AdmobFullScreenAd::DestroyAd()
{
    m_TryReloadCount = 0;
    DropAd();
}

void AdmobFullScreenAd::OnShowFailed(const std::string& message)
{
    Lumo::Log::e(ShowFailedLine(message), Lumo::Log::LogFlag::Error);
    Report(
        AdReportEvents::ad_show_failed,
        MakeEventArgs({{"platform", std::string("admob")}, {"type", std::string(ShowFailedType())}, {"msg", message}}));
    AfterShowFailed();
}

void AdmobFullScreenAd::OnPaid(const Sdk::Ads::AdValue& value)
{
    BookAdmobPaid(value, m_Ad ? m_Mediation : "default", TypeName());
}
