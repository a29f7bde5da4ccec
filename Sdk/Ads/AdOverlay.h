#pragma once
// A shown full-screen ad of the simulated networks: a plain "Advertisement" card with a countdown and a close
// button, in an overlay canvas above every canvas of the game that blocks input below it (Engine/UI/OverlayCanvas).
// Clicking the card is a click on the ad. A rewarded ad earns its reward when the countdown ends; closing it
// earlier forfeits the reward. In a window the ad waits for its close button; headless (Application::isBatchMode)
// it closes itself when the countdown ends. The countdown runs on unscaled time, as the game is paused under an ad.
//
// Decisions:
// - One ad at a time: Show refuses (false) while one is showing, and the SDK reports that as a failed show.
// - The callbacks run on the main thread; the SDKs forward them to their own thread. Each runs at most once; none
//   runs when the overlay is destroyed without being closed (World::Reset).
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Core/Ref.h"

#include <functional>
#include <string>

namespace Engine
{
class Text;
}

namespace Sdk::Ads
{

class AdOverlay : public Engine::MonoBehaviour
{
public:
    static constexpr const char* kObjectName = "AdOverlay";

    struct Callbacks
    {
        std::function<void()> opened;
        std::function<void()> clicked;
        std::function<void()> rewardEarned;
        std::function<void()> closed;
    };

    // Main thread. False when an ad is already showing.
    static bool Show(const std::string& network, const std::string& unitId, bool rewarded, float seconds,
                     Callbacks callbacks);
    // The ad showing now, or nullptr.
    static AdOverlay* Current();

    void Click();
    void Close();
    float remainingSeconds() const { return m_Remaining; }
    bool rewarded() const { return m_Rewarded; }
    bool rewardEarned() const { return m_RewardEarned; }

protected:
    void Update() override;

private:
    void ShowCountdown();

    Callbacks m_Callbacks;
    Engine::Ref<Engine::Text> m_Countdown;
    bool m_Rewarded = false;
    bool m_RewardEarned = false;
    bool m_Finished = false;
    bool m_Closed = false;
    float m_Remaining = 0.0f;
};

} // namespace Sdk::Ads
