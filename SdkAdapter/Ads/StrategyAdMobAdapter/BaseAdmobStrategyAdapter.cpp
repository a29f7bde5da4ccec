/*
 * Turns a flat list of unit configurations into interstitial and rewarded units grouped by
 * placement, then answers lookups over those groups. Construction only asks the SDK to initialise;
 * InitAds builds the units afterwards, and their loading is left to the derived adapters. IsReady,
 * ShowAds and HideAds all go through GetAds, so configuration order is also the order in which
 * units are asked and shown.
 */
#include "SdkAdapter/Ads/StrategyAdMobAdapter/BaseAdmobStrategyAdapter.h"

#include "Sdk/Ads/MobileAds.h"
#include "SdkAdapter/Ads/StrategyAdMobAdapter/StrategyAdmobInterstitial.h"
#include "SdkAdapter/Ads/StrategyAdMobAdapter/StrategyAdmobReward.h"
#include "SdkAdapter/Ads/Utils/AdsLog.h"

namespace
{

void OnSdkInitialised(const Sdk::Ads::InitializationStatus& status)
{
    for (const auto& [name, adapter] : status.getAdapterStatusMap())
    {
        if (adapter.InitializationState == Sdk::Ads::AdapterStatus::State::NotReady)
            AdsLog::Log("Adapter: " + name + " not ready.");
        else
            AdsLog::Log("Adapter: " + name + " is initialized.");
    }
}

} // namespace

BaseAdmobStrategyAdapter::BaseAdmobStrategyAdapter(std::vector<std::shared_ptr<AdConfig>> configs, AdStrategyInfo info,
                                                   bool removeAds)
    : BaseStrategyAdapter(std::move(configs), info, removeAds)
{
    Sdk::Ads::MobileAds::Initialize(&OnSdkInitialised);
}

// Finds the placement by linear search and appends an empty one when it is new, which keeps
// first-appearance order. The reference points into the vector, so use it before another placement
// is added.
AdList& BaseAdmobStrategyAdapter::PlacementList(Placements& placements, const std::string& scene)
{
    for (auto& [name, ads] : placements)
        if (name == scene)
            return ads;
    return placements.emplace_back(scene, AdList{}).second;
}

void BaseAdmobStrategyAdapter::ForEachAd(const Placements& placements,
                                         const std::function<void(const std::shared_ptr<BaseAd>&)>& f)
{
    for (const auto& placement : placements)
        for (const std::shared_ptr<BaseAd>& ad : placement.second)
            f(ad);
}

// Builds units only and loads nothing. It can't move into the constructor, where weak_from_this is
// still empty. Each call appends, so a second one would double the units.
void BaseAdmobStrategyAdapter::InitAds()
{
    const std::weak_ptr<BaseStrategyAdapter> self = weak_from_this();
    for (const std::shared_ptr<AdConfig>& config : configs)
    {
        // Rewarded units are built even when ads are removed; configurations of other types, such
        // as banners, are passed over.
        if (config->adType() == AdType::Reward)
            PlacementList(rewards, config->sceneName)
                .push_back(std::make_shared<StrategyAdmobReward>(config, self, adStrategy.loadStrategy));
        else if (config->adType() == AdType::Interstitial && !isRemovedAds)
            PlacementList(interstitials, config->sceneName)
                .push_back(std::make_shared<StrategyAdmobInterstitial>(config, self, adStrategy.loadStrategy));
    }
}

void BaseAdmobStrategyAdapter::RemoveAds()
{
    // A unit may still be held through a list that GetAds returned, so clearing alone might not
    // release its SDK ad at once.
    ForEachAd(interstitials, [](const std::shared_ptr<BaseAd>& ad) { ad->DestroyAd(); });
    interstitials.clear();
}

AdList BaseAdmobStrategyAdapter::FormatAdWithAdName(const AdList& ads, const std::string& adName)
{
    if (adName.empty())
        return ads;
    AdList named;
    for (const std::shared_ptr<BaseAd>& ad : ads)
        if (ad->adConfig()->GetAdName() == adName)
            named.push_back(ad);
    return named;
}

// Returns a copy, so a caller's loop stays valid if the placement lists change meanwhile. An
// unknown placement or another ad type gives an empty list.
AdList BaseAdmobStrategyAdapter::GetAds(AdType adType, const std::string& adScene, const std::string& adName)
{
    const Placements* placements = adType == AdType::Reward         ? &rewards
                                   : adType == AdType::Interstitial ? &interstitials
                                                                    : nullptr;
    if (placements)
        for (const auto& [name, ads] : *placements)
            if (name == adScene)
                return FormatAdWithAdName(ads, adName);
    return {};
}

bool BaseAdmobStrategyAdapter::IsReady(AdType adType, const std::string& adScene, const std::string& adName, bool log)
{
    // Stops at the first ready unit, so later ones are not asked.
    for (const std::shared_ptr<BaseAd>& ad : GetAds(adType, adScene, adName))
        if (ad->IsReady(log))
            return true;
    return false;
}

bool BaseAdmobStrategyAdapter::ShowAds(AdType adType, const std::string& adScene, const std::string& adName)
{
    // A unit that is ready but fails to show does not end the search; the next one gets its turn.
    for (const std::shared_ptr<BaseAd>& ad : GetAds(adType, adScene, adName))
        if (ad->IsReady(true) && ad->ShowAd())
            return true;
    return false;
}

void BaseAdmobStrategyAdapter::HideAds(AdType adType, const std::string& adScene)
{
    for (const std::shared_ptr<BaseAd>& ad : GetAds(adType, adScene, ""))
        ad->HideAd();
}
