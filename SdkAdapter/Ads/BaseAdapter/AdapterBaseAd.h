#pragma once
// What every ad unit of the configuration-driven path's adapters shares (AdMob and MAX units): the log arguments,
// the Firebase ad events, the hand-over of an SDK callback to the main thread, the full-screen units' load
// time-out (the strategy path's, in game time), and the AdMob units' retries (at most three, half a second of game
// time apart) with the re-arm by a readiness query once they are used up.
//
// Decisions:
// - Callbacks reach the unit on the main thread through a weak reference: one for a unit that is gone does
//   nothing.
#include "Sdk/Ads/AdmobTypes.h"
#include "Sdk/Ads/MaxSdkCallbacks.h"
#include "SdkAdapter/Ads/BaseAdapter/BaseAd.h"
#include "SdkAdapter/EventReports/EventArgs.h"

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

class AdapterBaseAd : public BaseAd
{
public:
    static constexpr float kRetrySeconds = 0.5f;

    using BaseAd::BaseAd;
    ~AdapterBaseAd() override;

    void UpdateRetryCount(int) override {}
    void TryAdReload() override;
    void TryReloadWhenLoadFailedMax() override;

protected:
    // Any thread: runs `work` on the main thread while the unit exists.
    template <class Unit>
    static void OnMain(const std::weak_ptr<BaseAd>& unit, std::function<void(Unit&)> work)
    {
        Post(unit, [work = std::move(work)](BaseAd& self) { work(static_cast<Unit&>(self)); });
    }

    // A MAX callback (ad-unit id first): SDK thread in, `work` on the main thread when it names this unit and
    // the unit still exists.
    template <class Unit, class... Args>
    std::function<void(const std::string&, const Args&...)>
    ForThisUnit(std::type_identity_t<std::function<void(Unit&, const Args&...)>> work)
    {
        return [unit = weak_from_this(), adUnit = m_Config->adUnit, work = std::move(work)](const std::string& id,
                                                                                            const Args&... args)
        {
            if (id == adUnit)
                OnMain<Unit>(unit, [work, args...](Unit& self) { work(self, args...); });
        };
    }

    // "{platform} {type}" and "{platform} {type} {ad unit}".
    std::string PlatformAndType() const;
    std::string UnitArgs() const;
    std::string TypeName() const;
    static void Report(const char* name, const EventArgs& args);

    // An AdMob paid event: micro-units to a single-precision value, booked with the manager as "admob_" +
    // the mediation adapter's class name.
    void BookAdmobPaid(const Sdk::Ads::AdValue& value, const std::string& mediationClass, const std::string& format);

    // A MAX paid impression in USD, booked with the manager as "max_" + the network's name; a negative revenue is
    // an error line and books nothing.
    void BookMaxRevenue(const Sdk::Ads::MaxAdInfo& info, const std::string& format);

    // Calls and clears the manager's pending rewarded callback, when there is one.
    void CompletePendingReward(bool reward);

    // LoadTimedOut runs when kLoadTimeOutSeconds of game time pass before CancelLoadTimeOut.
    void StartLoadTimeOut();
    void CancelLoadTimeOut();
    virtual void LoadTimedOut() {}

private:
    static void Post(const std::weak_ptr<BaseAd>& unit, std::function<void(BaseAd&)> work);

    int _timeOutTimerId = -1;
};
