/*
 * Builds the ad card, counts it down and reports its progress through callbacks. Show creates the
 * overlay, records it in the reference shared through Showing() and runs opened; Update then
 * lowers the remaining time, grants any reward at zero and, when headless, closes the ad. Clicks
 * and closing otherwise come from the card and its button. Once m_Closed is set, the overlay
 * ignores clicks, updates and further closes, and Show accepts a new ad.
 */
#include "Sdk/Ads/AdOverlay.h"

#include "Engine/Core/Application.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/RectTransform.h"
#include "Engine/Core/Time.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/OverlayCanvas.h"
#include "Engine/UI/Text.h"

#include <cmath>
#include <fmt/format.h>

namespace Sdk::Ads
{

namespace
{

Engine::Ref<AdOverlay>& Showing()
{
    static Engine::Ref<AdOverlay> showing;
    return showing;
}

void Run(const std::function<void()>& callback)
{
    if (callback)
        callback();
}

} // namespace

bool AdOverlay::Show(const std::string& network, const std::string& unitId, bool rewarded, float seconds,
                     Callbacks callbacks)
{
    using Engine::Color;
    using Engine::OverlayCanvas;
    if (Current())
        return false;
    OverlayCanvas::Parts parts = OverlayCanvas::Create(kObjectName);
    Engine::Transform* card = parts.card;
    auto* overlay = parts.root->AddComponent<AdOverlay>();
    overlay->m_Callbacks = std::move(callbacks);
    overlay->m_Rewarded = rewarded;
    // A negative length becomes 0, so the first Update finishes the ad.
    overlay->m_Remaining = std::max(0.0f, seconds);

    const Color ink = Color::FromBytes(40, 40, 48);
    OverlayCanvas::AddText(card, "Title", "Advertisement", 96, {0, 420}, {860, 160}, ink);
    OverlayCanvas::AddText(card, "Kind", rewarded ? "Rewarded video" : "Interstitial", 60, {0, 260}, {860, 100},
                           Color::FromBytes(96, 96, 110));
    OverlayCanvas::AddText(card, "Network", network, 44, {0, 120}, {860, 80}, Color::FromBytes(120, 120, 130));
    OverlayCanvas::AddText(card, "Unit", unitId, 36, {0, 40}, {860, 70}, Color::FromBytes(120, 120, 130));
    overlay->m_Countdown = OverlayCanvas::AddText(card, "Countdown", "", 64, {0, -260}, {860, 120}, ink);
    // Both handlers test a Ref instead of holding the raw pointer, so they do not depend on the
    // overlay outliving its buttons.
    card->gameObject()->AddComponent<Engine::Button>()->onClick() += [self = Engine::Ref<AdOverlay>(overlay)]
    {
        if (self)
            self->Click();
    };
    Engine::Button* close =
        OverlayCanvas::AddButton(card, "Close", "X", {370, 590}, {140, 140}, Color::FromBytes(60, 60, 70));
    close->onClick() += [self = Engine::Ref<AdOverlay>(overlay)]
    {
        if (self)
            self->Close();
    };
    overlay->ShowCountdown();
    // Recorded before opened runs, so a Show called from that callback is refused.
    Showing() = Engine::Ref<AdOverlay>(overlay);
    Run(overlay->m_Callbacks.opened);
    return true;
}

AdOverlay* AdOverlay::Current()
{
    Engine::Ref<AdOverlay>& showing = Showing();
    return showing && !showing->m_Closed ? showing.Get() : nullptr;
}

void AdOverlay::Click()
{
    if (!m_Closed)
        Run(m_Callbacks.clicked);
}

void AdOverlay::Close()
{
    if (m_Closed)
        return;
    // Set before closed runs, so that callback can already show the next ad, and a nested Close
    // reports nothing twice. The callback is read after Destroy, so this object must last until
    // Close returns.
    m_Closed = true;
    Engine::Object::Destroy(gameObject());
    Run(m_Callbacks.closed);
}

void AdOverlay::Update()
{
    if (m_Closed || m_Finished)
        return;
    m_Remaining = std::max(0.0f, m_Remaining - Engine::Time::unscaledDeltaTime());
    if (m_Remaining <= 0.0f)
    {
        // With this set, the test at the top keeps later frames from granting the reward again.
        m_Finished = true;
        if (m_Rewarded)
        {
            m_RewardEarned = true;
            Run(m_Callbacks.rewardEarned);
        }
    }
    ShowCountdown();
    // Comes after the reward, so a headless rewarded ad reports rewardEarned before closed.
    if (m_Finished && Engine::Application::isBatchMode())
        Close();
}

void AdOverlay::ShowCountdown()
{
    if (!m_Countdown)
        return;
    // Rounded up, so 4.2 seconds left shows 5 and 0.3 shows 1.
    const int seconds = static_cast<int>(std::ceil(m_Remaining));
    if (!m_Finished)
        m_Countdown->SetText(m_Rewarded ? fmt::format("Reward in {} s", seconds) : fmt::format("{} s", seconds));
    else
        m_Countdown->SetText(m_Rewarded ? "Reward granted - close the ad" : "Close the ad");
}

} // namespace Sdk::Ads
