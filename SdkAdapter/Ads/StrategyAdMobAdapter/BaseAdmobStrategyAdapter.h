#pragma once
// What both AdMob strategy adapters share: the interstitial and rewarded units per placement (placements in order
// of first appearance, units in configuration order), the SDK's initialisation request, and readiness, show,
// hide and unit lists by placement and tier name. Main thread only.
#include "LumoFramework/Scripts/Framework/TimerModule/Run.h"
#include "SdkAdapter/Ads/BaseAdapter/BaseStrategyAdapter.h"

#include <string>
#include <utility>
#include <vector>

class BaseAdmobStrategyAdapter : public BaseStrategyAdapter
{
public:
    using Placements = std::vector<std::pair<std::string, AdList>>;

    BaseAdmobStrategyAdapter(std::vector<std::shared_ptr<AdConfig>> configs, AdStrategyInfo info, bool removeAds);

    void InitAds() override;
    void RemoveAds() override;
    bool IsReady(AdType adType, const std::string& adScene, const std::string& adName, bool log) override;
    bool ShowAds(AdType adType, const std::string& adScene, const std::string& adName) override;
    void HideAds(AdType adType, const std::string& adScene) override;
    AdList GetAds(AdType adType, const std::string& adScene, const std::string& adName) override;

    const Placements& interstitialPlacements() const { return interstitials; }
    const Placements& rewardPlacements() const { return rewards; }

protected:
    // A timer callback that runs `work` on the adapter while it exists.
    template <class Adapter, class F>
    static Lumo::Run<int> OnAdapter(std::weak_ptr<BaseStrategyAdapter> adapter, F work)
    {
        return [adapter = std::move(adapter), work = std::move(work)](int)
        {
            if (auto self = adapter.lock())
                work(static_cast<Adapter&>(*self));
        };
    }

    // The units of `ads` whose tier name is adName; all of them for an empty adName.
    static AdList FormatAdWithAdName(const AdList& ads, const std::string& adName);
    static AdList& PlacementList(Placements& placements, const std::string& scene);
    static void ForEachAd(const Placements& placements, const std::function<void(const std::shared_ptr<BaseAd>&)>& f);

    Placements interstitials;
    Placements rewards;
};
