#pragma once
// What the configuration-driven path's two AdMob full-screen units share (AdmobInterstitial, AdmobReward): a load
// bounded by the strategy path's 30-second game-time load time-out, readiness (the SDK can show the ad and it is
// younger than 3000 seconds of game time), the SDK events of a loaded ad and the revenue booking. The two units
// supply the SDK calls and the lines and events in which they differ.
//
// Decisions:
// - A load whose answer has not come within the time-out counts as a failed load (message "load time out"), so the
//   unit retries and is re-armed as after any failure; the late answer is recognised by its load number and its
//   ad destroyed.
// - The SDK callbacks reach the unit on the main thread (FullScreenAdCallbacks).
#include "Sdk/Ads/FullScreenAd.h"
#include "SdkAdapter/Ads/BaseAdapter/AdapterBaseAd.h"
#include "SdkAdapter/Ads/BaseAdapter/FullScreenAdCallbacks.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class AdmobFullScreenAd : public AdapterBaseAd
{
public:
    static constexpr float kReadySeconds = 3000.0f;

    explicit AdmobFullScreenAd(std::shared_ptr<AdConfig> config);
    ~AdmobFullScreenAd() override;

    void Init(std::shared_ptr<AdConfig> config) override;
    void LoadAd() override;
    bool IsReady(bool log) override;
    void HideAd() override {}
    void DestroyAd() override;

    bool holdsAd() const { return m_Ad != nullptr; }
    int loadIndex() const { return _loadIndex; }

protected:
    // Asks the SDK for an ad; its answer goes to Answer(loadIndex, ...) from the SDK's thread.
    virtual void RequestAd(int loadIndex) = 0;
    virtual std::string LoadSuccessLine() const = 0;
    virtual std::string ReadyLine(bool ready) const = 0;
    virtual std::string ImpressionLine() const = 0;
    virtual std::string CloseLine() const = 0;
    virtual std::string ShowFailedLine(const std::string& message) const = 0;
    virtual const char* ShowFailedType() const = 0;
    virtual void AfterShowFailed() {}

    // SDK thread: hands a load answer to the main thread.
    static void Answer(const std::weak_ptr<BaseAd>& unit, int loadIndex, std::shared_ptr<Sdk::Ads::FullScreenAd> ad,
                       std::optional<Sdk::Ads::LoadAdError> error)
    {
        FullScreenAdCallbacks<AdmobFullScreenAd>::Answer(unit, loadIndex, std::move(ad), std::move(error));
    }
    // Any thread: runs `work` on the main thread while the unit exists.
    static void OnMain(const std::weak_ptr<BaseAd>& unit, std::function<void(AdmobFullScreenAd&)> work)
    {
        AdapterBaseAd::OnMain<AdmobFullScreenAd>(unit, std::move(work));
    }

    std::shared_ptr<Sdk::Ads::FullScreenAd> m_Ad;
    float m_ReadyTime = 0.0f;

private:
    friend class FullScreenAdCallbacks<AdmobFullScreenAd>;

    void LoadAnswered() { CancelLoadTimeOut(); }
    void OnLoadFailed(const std::optional<Sdk::Ads::LoadAdError>& error) { FailLoad(error ? error->GetMessage() : ""); }
    void FailLoad(const std::string& message);
    void OnLoadSucceeded(std::shared_ptr<Sdk::Ads::FullScreenAd> ad);
    void DropAd();
    void LoadTimedOut() override;
    void OnShowFailed(const std::string& message);
    void OnPaid(const Sdk::Ads::AdValue& value);
    void ReportLoadEvent(const char* name) const;

    int _loadIndex = 0;
    std::string m_Mediation; // of the held ad, read when it loaded
};
