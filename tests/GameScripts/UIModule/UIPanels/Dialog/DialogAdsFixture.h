#pragma once
// Dialogs that pay by a rewarded ad: the ad facade started on the strategy manager over the simulated network, as
// the start-up starts it for a Play-store player in the consent group that asks nothing, and the shown ad's own
// close button pressed by a tap.
#include "Engine/Core/Player.h"
#include "Engine/Core/Time.h"
#include "Engine/UI/RectTransformUtility.h"
#include "GameScripts/ABTest/ABTestKey.h"
#include "GameScripts/ABTest/ABTestMgr.h"
#include "GameScripts/Data/SaveData.h"
#include "GameScripts/Helper/AdsHelper.h"
#include "GameScripts/UIModule/UIPanels/PanelFixture.h"
#include "Sdk/Ads/AdOverlay.h"
#include "SdkAdapter/Ads/StrategyAdsMgr.h"

#include <filesystem>
#include <fstream>

class DialogAdsTest : public PanelTest
{
protected:
    void SetUp() override
    {
        // read by the network at its first use; a rewarded ad pays after one second on screen
        std::filesystem::create_directories(m_DataDir / "sdk");
        std::ofstream(m_DataDir / "sdk/ads.json") << R"({"default": {"latencyMs": 1, "showSeconds": 1}})";
        PanelTest::SetUp();
    }

    void TearDown() override
    {
        // no ad left on screen, so no SDK answer is pending when the world goes
        if (Sdk::Ads::AdOverlay* overlay = Sdk::Ads::AdOverlay::Current())
            overlay->Close();
        Seconds(0.2f);
        PanelTest::TearDown();
    }

    // The facade on the strategy manager with an interstitial and a rewarded ad of the first tier loaded.
    static void StartAdsWithRewardReady()
    {
        SaveData::SetIpInfo(R"({"status":"success","countryCode":"DE"})");
        ABTestMgr::S()->SetAbTestGroup(ABTestKey::MahjongMax2025V2, 0);
        ABTestMgr::S()->SetAbTestGroup(ABTestKey::EuUmp, 1);
        AdsHelper::S()->Init();
        ASSERT_TRUE(StepUntil([] { return AdsHelper::S()->IsInterstitialReady(AdsHelper::AdNameV0); }));
        WaitRewardReady();
    }

    // Rewarded ads load ten seconds after the manager's start and again after each show.
    static void WaitRewardReady()
    {
        Engine::Time::SetMaximumDeltaTime(100.0f);
        Engine::Player::Step(10.5f);
        ASSERT_TRUE(StepUntil([] { return AdsHelper::S()->IsRewardReady(AdsHelper::AdNameV0); }));
    }

    static bool AdShowing() { return Sdk::Ads::AdOverlay::Current() != nullptr; }

    // Waits until the shown ad is gone and its close has reached the dialog.
    static bool WaitAdGone()
    {
        const bool gone = StepUntil([] { return !AdShowing(); }, 600);
        Step(10);
        return gone;
    }

    // A tap on the X of the ad on screen, before its reward is earned.
    static void TapAdClose()
    {
        Sdk::Ads::AdOverlay* overlay = Sdk::Ads::AdOverlay::Current();
        ASSERT_NE(overlay, nullptr);
        Engine::Transform* close = overlay->transform()->Find("Card/Close");
        ASSERT_NE(close, nullptr);
        TapAt(Engine::RectTransformUtility::WorldToScreenPoint(nullptr, close->position()));
    }
};
