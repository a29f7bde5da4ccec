#pragma once
// The SDK callbacks of an AdMob full-screen unit of either ad manager (AdmobFullScreenAd,
// StrategyAdmobFullScreenAd): the load answer and the events of a loaded ad, each handed to the main thread.
//
// Decisions:
// - Every callback holds only a weak reference to its unit and does all its work on the main thread; one for a
//   unit that is gone does nothing. The ad of an answer nobody takes (its unit is gone, or it answers an older
//   load) is destroyed, since the SDK counts it live until then.
// - A unit makes this class its friend and supplies loadIndex(), LoadAnswered() (its load is no longer pending),
//   OnLoadFailed(optional error), OnLoadSucceeded(ad), OnPaid(value), OnShowFailed(message), ImpressionLine()
//   and CloseLine().
#include "Engine/Tasks/MainThreadDispatcher.h"
#include "Sdk/Ads/FullScreenAd.h"
#include "SdkAdapter/Ads/BaseAdapter/BaseAd.h"
#include "SdkAdapter/Ads/Utils/AdsLog.h"

#include <functional>
#include <memory>
#include <optional>

template <class Unit>
class FullScreenAdCallbacks
{
public:
    // Any thread: runs `work` on the main thread while the unit exists.
    static void OnMain(const std::weak_ptr<BaseAd>& unit, std::function<void(Unit&)> work)
    {
        Engine::MainThreadDispatcher::Post(
            [unit, work = std::move(work)]
            {
                if (auto self = unit.lock())
                    work(static_cast<Unit&>(*self));
            });
    }

    // SDK thread: hands a load answer to the main thread.
    static void Answer(const std::weak_ptr<BaseAd>& unit, int loadIndex, std::shared_ptr<Sdk::Ads::FullScreenAd> ad,
                       std::optional<Sdk::Ads::LoadAdError> error)
    {
        Engine::MainThreadDispatcher::Post(
            [unit, loadIndex, ad = std::move(ad), error = std::move(error)]() mutable
            {
                auto self = std::static_pointer_cast<Unit>(unit.lock());
                if (!self || loadIndex != self->loadIndex())
                {
                    if (ad)
                        ad->Destroy();
                    return;
                }
                self->LoadAnswered();
                if (ad && !error)
                {
                    self->OnLoadSucceeded(std::move(ad));
                    return;
                }
                if (ad)
                    ad->Destroy();
                self->OnLoadFailed(error);
            });
    }

    // Main thread: the events of the unit's newly loaded `ad`.
    static void Subscribe(const std::weak_ptr<BaseAd>& unit, Sdk::Ads::FullScreenAd& ad)
    {
        ad.OnAdPaid +=
            [unit](const Sdk::Ads::AdValue& value) { OnMain(unit, [value](Unit& self) { self.OnPaid(value); }); };
        ad.OnAdImpressionRecorded += [unit]
        {
            OnMain(unit,
                   [](Unit& self)
                   {
                       AdsLog::Log(self.ImpressionLine());
                       self.OnAdShowEvent();
                       self.OnAdShow();
                   });
        };
        ad.OnAdFullScreenContentClosed += [unit]
        {
            OnMain(unit,
                   [](Unit& self)
                   {
                       AdsLog::Log(self.CloseLine());
                       self.DestroyAd();
                       self.OnAdClose();
                   });
        };
        ad.OnAdFullScreenContentFailed += [unit](const Sdk::Ads::AdError& error)
        { OnMain(unit, [message = error.GetMessage()](Unit& self) { self.OnShowFailed(message); }); };
        ad.OnAdClicked += [unit]
        {
            OnMain(unit,
                   [](Unit& self)
                   {
                       self.OnAdClickEvent();
                       self.OnAdClick();
                   });
        };
    }
};
