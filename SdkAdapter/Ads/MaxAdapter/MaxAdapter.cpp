/*
 * Starts the MAX SDK once and turns its initialisation answer into ad units. Init stores the
 * configuration and subscribes before it starts the SDK, so the answer cannot be missed. The
 * answer is posted to the main thread, where OnSdkInitialized makes the units through InitAd and
 * only then loads them.
 */
#include "SdkAdapter/Ads/MaxAdapter/MaxAdapter.h"

#include "Engine/Tasks/MainThreadDispatcher.h"
#include "LumoFramework/Scripts/Framework/App/AppConfig.h"
#include "Sdk/Ads/MaxSdk.h"
#include "Sdk/Ads/MaxSdkCallbacks.h"
#include "SdkAdapter/Ads/AdsMgr.h"
#include "SdkAdapter/Ads/MaxAdapter/MaxBanner.h"
#include "SdkAdapter/Ads/MaxAdapter/MaxInterstitial.h"
#include "SdkAdapter/Ads/MaxAdapter/MaxReward.h"

void MaxAdapter::Init(std::shared_ptr<AdPlatformConfig> config)
{
    // A repeated call returns before touching m_Config, so the first configuration stays in force
    // and the handler is not added twice.
    if (inited)
        return;
    m_Config = std::move(config);
    // Weak, so the handler held by the static SDK event does not keep the adapter alive.
    const std::weak_ptr<BaseAdPlatformAdapter> self = weak_from_this();
    Sdk::Ads::MaxSdkCallbacks::OnSdkInitializedEvent() += [self](const Sdk::Ads::MaxSdkConfiguration&)
    {
        Engine::MainThreadDispatcher::Post(
            [self]
            {
                if (auto adapter = std::static_pointer_cast<MaxAdapter>(self.lock()))
                    adapter->OnSdkInitialized();
            });
    };
    // The units schedule their own retries, so the SDK must not retry the same formats beside
    // them.
    Sdk::Ads::MaxSdk::SetExtraParameter("disable_auto_retry_ad_formats", "BANNER,LEADER,MREC,INTER,REWARDED");
    Sdk::Ads::MaxSdk::SetCreativeDebuggerEnabled(Lumo::AppConfig::S()->appMode == Lumo::AppConfig::APP_MODE::DebugMode);
    Sdk::Ads::MaxSdk::InitializeSdk();
    inited = true;
    AdsMgr::Log("init ad platform " + std::string(EnumName(m_Config->platform())) + " " + m_Config->appId);
}

void MaxAdapter::OnSdkInitialized()
{
    AdsMgr::Log("max init success");
    for (const std::shared_ptr<AdConfig>& config : m_Config->adConfigs)
        InitAd(config);
    LoadAllAd();
}

void MaxAdapter::InitAd(std::shared_ptr<AdConfig> config)
{
    MakeAd<MaxReward, MaxInterstitial, MaxBanner>(std::move(config));
}
