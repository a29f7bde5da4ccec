/*
 * Carries a full-screen ad from load to show. Request draws a plan from the simulated network and,
 * on a fill, has the caller's factory build the ad around it. ShowAs later spends the ad and gives
 * an AdOverlay callbacks that post each event back through the network. The plan fixed at load
 * time decides whether the show fails and whether it pays.
 */
#include "Sdk/Ads/FullScreenAd.h"

#include "Sdk/Ads/AdOverlay.h"

namespace Sdk::Ads
{

namespace
{

constexpr const char* kAdapterClassName = "com.google.ads.mediation.admob.AdMobAdapter";
constexpr const char* kNetworkTitle = "AdMob (simulated)";

} // namespace

// m_Expires reads m_Plan, not the moved-from parameter, so m_Plan must stay declared before it.
// Going through duration<double> keeps fractions: 0.5 expirySeconds is half a second.
FullScreenAd::FullScreenAd(std::string unitId, AdPlan plan)
    : m_UnitId(std::move(unitId)), m_Plan(std::move(plan)),
      m_Expires(std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                       std::chrono::duration<double>(m_Plan.unit.expirySeconds)))
{
    SimulatedNetwork::AdObjectCreated();
}

bool FullScreenAd::CanShowAd() const
{
    // True does not promise a successful show: showFails and a busy overlay are found out in
    // ShowAs.
    return !m_Shown && !m_Destroyed && std::chrono::steady_clock::now() < m_Expires;
}

void FullScreenAd::Destroy()
{
    if (m_Destroyed.exchange(true))
        return;
    SimulatedNetwork::AdObjectDestroyed();
    OnAdPaid.Clear();
    OnAdImpressionRecorded.Clear();
    OnAdClicked.Clear();
    OnAdFullScreenContentOpened.Clear();
    OnAdFullScreenContentClosed.Clear();
    OnAdFullScreenContentFailed.Clear();
}

ResponseInfo FullScreenAd::GetResponseInfo() const
{
    return ResponseInfo(m_Plan.unit.network.empty() ? kAdapterClassName : m_Plan.unit.network);
}

void FullScreenAd::Request(const std::string& unitId, std::function<std::shared_ptr<FullScreenAd>(AdPlan)> make,
                           Answer answer)
{
    AdPlan plan = SimulatedNetwork::NextLoad(unitId);
    if (plan.outcome == LoadOutcome::Hang)
        return;
    // Read before the call, because the lambda's capture moves plan and argument evaluation order
    // is unspecified.
    const auto latency = std::chrono::milliseconds(plan.latencyMs);
    SimulatedNetwork::Post(latency,
                           [plan = std::move(plan), make = std::move(make), answer = std::move(answer)]
                           {
                               switch (plan.outcome)
                               {
                               case LoadOutcome::Fill:
                                   answer(make(plan), std::nullopt);
                                   return;
                               case LoadOutcome::NoFill:
                                   answer(nullptr, LoadAdError(3, "No fill."));
                                   return;
                               case LoadOutcome::Error:
                               case LoadOutcome::Hang:
                                   break;
                               }
                               answer(nullptr, LoadAdError(0, plan.unit.errorMessage));
                           });
}

void FullScreenAd::ShowAs(bool rewarded, std::function<void(Reward)> onReward)
{
    if (m_Destroyed)
        return;
    // The ad is spent before the later checks, so an expired or failing show uses it up too, and
    // of two competing calls one goes on.
    if (m_Shown.exchange(true))
        return Fail(1, "The ad has already been shown.");
    if (std::chrono::steady_clock::now() >= m_Expires)
        return Fail(1, "The ad has expired.");
    if (m_Plan.showFails)
        return Fail(0, "Simulated show failure.");
    auto self = shared_from_this();
    // Wraps work so that the overlay's call merely queues it, and listeners run from the network's
    // queue instead of inside the overlay.
    auto onSdkThread = [](std::function<void()> work)
    { return [work = std::move(work)] { SimulatedNetwork::Post(std::chrono::milliseconds(0), work); }; };
    AdOverlay::Callbacks callbacks;
    callbacks.opened = onSdkThread(
        [self]
        {
            self->OnAdFullScreenContentOpened.Invoke();
            self->OnAdImpressionRecorded.Invoke();
            if (self->m_Plan.paid)
                self->OnAdPaid.Invoke(AdValue{AdValue::PrecisionFromName(self->m_Plan.unit.precision),
                                              self->m_Plan.unit.ecpmMicros, self->m_Plan.unit.currency});
        });
    callbacks.clicked = onSdkThread([self] { self->OnAdClicked.Invoke(); });
    // Without a reward handler the callback stays unset.
    if (rewarded && onReward)
        callbacks.rewardEarned = onSdkThread([onReward] { onReward(Reward{}); });
    callbacks.closed = onSdkThread([self] { self->OnAdFullScreenContentClosed.Invoke(); });
    if (!AdOverlay::Show(kNetworkTitle, m_UnitId, rewarded, m_Plan.unit.showSeconds, std::move(callbacks)))
        Fail(2, "An ad is already showing.");
}

void FullScreenAd::Fail(int code, const std::string& message)
{
    // The queued failure owns the ad, so the event is still raised if the caller lets go of it
    // meanwhile.
    auto self = shared_from_this();
    SimulatedNetwork::Post(std::chrono::milliseconds(0),
                           [self, error = AdError(code, message)] { self->OnAdFullScreenContentFailed.Invoke(error); });
}

} // namespace Sdk::Ads
