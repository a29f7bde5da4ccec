#pragma once
// The MAX-style mediation SDK stand-in. It addresses every ad by its ad-unit id and answers through the per-format
// callbacks of MaxSdkCallbacks.h, on the SDK thread, after the simulated network's latency (SimulatedNetwork.h,
// configured by "<data>/sdk/ads.json"). A loaded full-screen ad is held by the SDK until it is shown; showing puts it
// on screen as an AdOverlay (displayed and revenue paid when it appears, clicked, the reward for rewarded ads,
// hidden when it closes). Banners are recorded (created, loaded, shown or hidden), not drawn.
//
// Decisions:
// - A load while one is pending for the same unit is ignored, as the real SDK ignores it; a "hang" keeps the unit
//   pending for the rest of the world.
// - The live-ad count holds each loaded full-screen ad until it is shown and closed or fails to show.
// - Settings, the creative debugger switch and extra parameters are kept for tests. The debuggers are overlay
//   cards (DebuggerOverlay.h): the mediation debugger lists the ad units and their state, the creative debugger
//   the loaded ads with their network and price.
#include <string>
#include <vector>

namespace Sdk::Ads
{

class MaxSdk
{
public:
    enum class BannerPosition
    {
        TopCenter,
        BottomCenter,
    };

    static void SetSdkKey(const std::string& sdkKey);
    static void SetExtraParameter(const std::string& key, const std::string& value);
    static std::string GetExtraParameter(const std::string& key);
    static void SetCreativeDebuggerEnabled(bool enabled);
    static bool IsCreativeDebuggerEnabled();
    static void ShowCreativeDebugger();
    static void ShowMediationDebugger();
    // Answers OnSdkInitializedEvent on the SDK thread.
    static void InitializeSdk(const std::vector<std::string>& adUnitIds = {});
    static bool IsInitialized();

    static void LoadInterstitial(const std::string& adUnitId);
    static bool IsInterstitialReady(const std::string& adUnitId);
    // Main thread.
    static void ShowInterstitial(const std::string& adUnitId, const std::string& placement = "",
                                 const std::string& customData = "");

    static void LoadRewardedAd(const std::string& adUnitId);
    static bool IsRewardedAdReady(const std::string& adUnitId);
    // Main thread.
    static void ShowRewardedAd(const std::string& adUnitId, const std::string& placement = "",
                               const std::string& customData = "");

    static void CreateBanner(const std::string& adUnitId, BannerPosition position);
    static void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key, const std::string& value);
    static void SetBannerBackgroundColor(const std::string& adUnitId, float r, float g, float b, float a);
    static void LoadBanner(const std::string& adUnitId);
    static void ShowBanner(const std::string& adUnitId);
    static void HideBanner(const std::string& adUnitId);
    static void StartBannerAutoRefresh(const std::string& adUnitId);
    static void StopBannerAutoRefresh(const std::string& adUnitId);
    static void DestroyBanner(const std::string& adUnitId);
    static bool IsBannerShowing(const std::string& adUnitId);
    static bool IsBannerCreated(const std::string& adUnitId);
    static bool IsBannerAutoRefreshing(const std::string& adUnitId);
};

} // namespace Sdk::Ads
