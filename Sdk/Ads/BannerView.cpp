/*
 * A load takes a plan from the simulated network and, after the plan's latency, turns it into a
 * failure event or into a loaded event and, while the view is shown, an impression. Showing an
 * already loaded view reaches the same Impression step later. The two paths share atomic flags,
 * and queued work holds a shared_ptr to the view, which keeps it alive until that work has run.
 */
#include "Sdk/Ads/BannerView.h"

#include "Sdk/Ads/SimulatedNetwork.h"

namespace Sdk::Ads
{

std::shared_ptr<BannerView> BannerView::Create(const std::string& adUnitId, int, AdPosition position)
{
    // The constructor is private, out of reach of std::make_shared, so the object is made with
    // new.
    return std::shared_ptr<BannerView>(new BannerView(adUnitId, position));
}

BannerView::BannerView(std::string adUnitId, AdPosition position) : m_UnitId(std::move(adUnitId)), m_Position(position)
{
    SimulatedNetwork::AdObjectCreated();
}

BannerView::~BannerView() = default;

void BannerView::LoadAd(const AdRequest&)
{
    if (m_Destroyed)
        return;
    AdPlan plan = SimulatedNetwork::NextLoad(m_UnitId);
    if (plan.outcome == LoadOutcome::Hang)
        return;
    SimulatedNetwork::Post(std::chrono::milliseconds(plan.latencyMs),
                           [self = shared_from_this(), plan]
                           {
                               if (plan.outcome != LoadOutcome::Fill)
                               {
                                   self->OnBannerAdLoadFailed.Invoke(plan.outcome == LoadOutcome::NoFill
                                                                         ? LoadAdError(3, "No fill.")
                                                                         : LoadAdError(0, plan.unit.errorMessage));
                                   return;
                               }
                               // Zero marks an unpaid fill: Impression then skips the paid event.
                               self->m_EcpmMicros = plan.paid ? plan.unit.ecpmMicros : 0;
                               self->m_Loaded = true;
                               // Rearms the impression, so a reload while shown records another
                               // one.
                               self->m_Impressed = false;
                               self->OnBannerAdLoaded.Invoke();
                               if (self->m_Showing)
                                   self->Impression();
                           });
}

void BannerView::Impression()
{
    // The exchange lets one caller through per fill, even if load and show race.
    if (m_Impressed.exchange(true))
        return;
    OnAdImpressionRecorded.Invoke();
    if (m_EcpmMicros > 0)
        OnAdPaid.Invoke(AdValue{AdValue::PrecisionType::Estimated, m_EcpmMicros, "USD"});
}

void BannerView::Show()
{
    m_Showing = true;
    if (m_Loaded && !m_Destroyed)
        SimulatedNetwork::Post(std::chrono::milliseconds(0), [self = shared_from_this()] { self->Impression(); });
}

void BannerView::Hide()
{
    m_Showing = false;
}

void BannerView::Destroy()
{
    // A second Destroy returns here, so the live count drops once.
    if (m_Destroyed.exchange(true))
        return;
    m_Showing = false;
    SimulatedNetwork::AdObjectDestroyed();
    OnBannerAdLoaded.Clear();
    OnBannerAdLoadFailed.Clear();
    OnAdImpressionRecorded.Clear();
    OnAdPaid.Clear();
}

ResponseInfo BannerView::GetResponseInfo() const
{
    return ResponseInfo("com.google.ads.mediation.admob.AdMobAdapter");
}

} // namespace Sdk::Ads
