#pragma once
// What the strategy path's two AdMob full-screen units share (StrategyAdmobInterstitial, StrategyAdmobReward):
// a load guarded by a 30-second game-time time-out whose late answer is recognised by its load number, readiness
// (the SDK can show the ad and it is younger than 3000 seconds of game time), the normal unit's own retries
// (10 s and 30 s with Slow, 0.5 s otherwise), the ad-state code and the SDK events of a loaded ad. The two units
// supply the SDK calls and the lines and events in which they differ.
//
// Decisions:
// - The SDK callbacks reach the unit on the main thread (FullScreenAdCallbacks).
// - The paid callback's mediation class name is read on the main thread when the ad loads, and the paid handling
//   is posted to the main thread, so no SDK thread touches an ad object that the main thread may destroy.
// - A normal unit whose loaded ad expired or failed to show is reloaded by its adapter's periodic check
//   (ReloadWhenStale) when no load or retry is pending, so a long session does not lose its ads for good.
// - The last retry's pending wait (and a load in flight) is respected: a readiness query then starts no second
//   load; and a retry whose wait ends while the unit holds a ready ad or is loading requests nothing.
// - A show the SDK reports failed raises the adapter's show-failed hook, so the layers above can book nothing for
//   it.
#include "Sdk/Ads/FullScreenAd.h"
#include "SdkAdapter/Ads/BaseAdapter/FullScreenAdCallbacks.h"
#include "SdkAdapter/Ads/StrategyAdMobAdapter/StrategyBaseAd.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class StrategyAdmobFullScreenAd : public StrategyBaseAd
{
public:
    static constexpr float kReadySeconds = 3000.0f;
    static constexpr std::size_t kErrorMessageMax = 100;

    StrategyAdmobFullScreenAd(std::shared_ptr<AdConfig> config, std::weak_ptr<BaseStrategyAdapter> owner,
                              AdLoadStrategy loadStrategy);
    ~StrategyAdmobFullScreenAd() override;

    void LoadAd() override;
    bool IsReady(bool log) override;
    void HideAd() override {}
    void DestroyAd() override;
    void TryAdReload() override;
    void TryReloadWhenLoadFailedMax() override;
    int GetAdState() override;
    void ReloadWhenStale();

    bool holdsAd() const { return m_Ad != nullptr; }
    int loadIndex() const { return _loadIndex; }

protected:
    // Asks the SDK for an ad; its answer goes to Answer(loadIndex, ...) from the SDK's thread.
    virtual void RequestAd(int loadIndex) = 0;
    virtual void BeforeReplacingAd() {}
    virtual void AfterLoadFailedHook(int, const std::string&) {}
    virtual std::string LoadSuccessLine() const = 0;
    virtual std::string ReadyLine(bool ready) const = 0;
    virtual std::string ImpressionLine() const = 0;
    virtual std::string CloseLine() const = 0;
    virtual std::string ShowFailedLine(const std::string& message) const = 0;
    virtual const char* ShowFailedType() const = 0;
    virtual void AfterShowFailed() {}
    virtual void BookRevenue(double value, const std::string& currency, const std::string& mediation,
                             const std::string& precision) = 0;

    // SDK thread: hands a load answer to the main thread.
    static void Answer(const std::weak_ptr<BaseAd>& unit, int loadIndex, std::shared_ptr<Sdk::Ads::FullScreenAd> ad,
                       std::optional<Sdk::Ads::LoadAdError> error)
    {
        FullScreenAdCallbacks<StrategyAdmobFullScreenAd>::Answer(unit, loadIndex, std::move(ad), std::move(error));
    }
    // Any thread: runs `work` on the main thread while the unit exists.
    static void OnMain(const std::weak_ptr<BaseAd>& unit, std::function<void(StrategyAdmobFullScreenAd&)> work)
    {
        FullScreenAdCallbacks<StrategyAdmobFullScreenAd>::OnMain(unit, std::move(work));
    }

    // "{platform} {type} {ad unit}".
    std::string UnitArgs() const;
    std::string PlatformAndType() const;
    bool HasReadyAd() const;

    std::shared_ptr<Sdk::Ads::FullScreenAd> m_Ad;
    float m_ReadyTime = 0.0f;
    int _loadIndex = 0;
    int _timeOutTimerId = -1;
    bool _isLoadTimeOut = false;
    bool _isLoading = false;
    float _time = 0.0f;
    bool _isAdLoadFailed = false;

private:
    friend class FullScreenAdCallbacks<StrategyAdmobFullScreenAd>;

    void LoadAnswered();
    void OnLoadFailed(const std::optional<Sdk::Ads::LoadAdError>& error);
    void OnLoadSucceeded(std::shared_ptr<Sdk::Ads::FullScreenAd> ad);
    void StartLoadTimeOut();
    void CancelLoadTimeOut();
    void OnLoadTimeOut();
    void OnShowFailed(const std::string& message);
    void OnPaid(const Sdk::Ads::AdValue& value);

    std::string m_Mediation; // of the held ad, read when it loaded
};
