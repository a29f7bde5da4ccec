// The whole ad road in the running game, by pointer input only: the real first scene on a data folder whose player
// stands on level 10, Play on the home screen, the level won by tapping the offered pairs, and the interstitial
// the win asks for drawn as the overlay above the game (offscreen screenshot), then closed onto the success screen.
#include "Engine/Core/Screen.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/SdlRenderer.h"
#include "GameScripts/ABTest/ABTestKey.h"
#include "GameScripts/ABTest/ABTestMgr.h"
#include "GameScripts/AppStartFixture.h"
#include "GameScripts/Data/SaveData.h"
#include "GameScripts/Manager/LevelMgr.h"
#include "GameScripts/UIModule/UIPanels/Main/GamePanel/GamePanel.h"
#include "GameScripts/UIModule/UIPanels/Main/HomePanel/HomePanel.h"
#include "GameScripts/UIModule/UIPanels/Main/SucceedPanel/SucceedPanel.h"
#include "Sdk/Ads/AdOverlay.h"
#include "Sdk/Analytics/AnalyticsRecorder.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace
{

using GameScripts::Model::GameState;
using MainGame::GamePanel;
using MainGame::Manager::LevelMgr;

constexpr int kWidth = 720;
constexpr int kHeight = 1280;

class InterstitialEndToEndTest : public AppStartTest
{
protected:
    void TearDown() override
    {
        AppStartTest::TearDown();
        Engine::Render::Graphics::SetRenderer(nullptr);
    }

    // A player past the tutorial on level 10, in the consent group that asks nothing, with a known country.
    void SeedPlayer()
    {
        StartStore();
        SaveData::SetGameLevel(10);
        SaveData::SetGuideLevel(3);
        SaveData::SetIpInfo(R"({"status":"success","countryCode":"DE"})");
        ABTestMgr::S()->SetAbTestGroup(ABTestKey::EuUmp, 1);
        Engine::World::Reset();
        std::filesystem::create_directories(m_DataDir / "sdk");
        std::ofstream(m_DataDir / "sdk/ads.json") << R"({"default": {"latencyMs": 5, "showSeconds": 2}})";
    }

    template <class T>
    static T* Find()
    {
        return Lumo::UIMgr::S()->FindPanel<T>();
    }

    static int EventCount(const std::string& name)
    {
        int count = 0;
        std::ifstream in(Sdk::Analytics::AnalyticsRecorder::FilePath("firebase"));
        for (std::string line; std::getline(in, line);)
            count += nlohmann::json::parse(line).at("name").get<std::string>() == name;
        return count;
    }

    std::unique_ptr<Engine::Render::SdlRenderer> m_Renderer;
};

TEST_F(InterstitialEndToEndTest, AWonLevelTenShowsTheInterstitialThenTheSuccessScreen)
{
    SeedPlayer();
    Engine::Screen::SetSize(kWidth, kHeight);
    m_Renderer = Engine::Render::SdlRenderer::CreateOffscreen(kWidth, kHeight);
    ASSERT_TRUE(m_Renderer);
    Engine::Render::Graphics::SetRenderer(m_Renderer.get());
    StartApp();
    ASSERT_TRUE(StepUntil([] { return Find<MainGame::HomePanel>() && Find<MainGame::HomePanel>()->hasOpen(); }));
    Step(60); // Play answers after the screen's fade-in and its own
    Engine::Transform* play = Find<MainGame::HomePanel>()->transform()->Find("GameArea/+Play");
    ASSERT_NE(play, nullptr);
    Tap(*play);

    for (int step = 0; step < 20000 && !Sdk::Ads::AdOverlay::Current(); ++step)
    {
        GamePanel* game = Find<GamePanel>();
        const bool playing = game && game->gameState == GameState::Gaming && game->board()->IsCanShuffle();
        if (!playing || !TapFirstTakenPair(*game->board()))
            Frame(1.0f / 60.0f);
    }
    ASSERT_NE(Sdk::Ads::AdOverlay::Current(), nullptr) << "no interstitial at level " << LevelMgr::S()->Level();
    EXPECT_EQ(EventCount("Game_Level_Suc"), 1);
    EXPECT_EQ(EventCount("game_interstitial_ad_prepare"), 1);
    Step(20);
    const std::string path = testing::TempDir() + "facade-interstitial.png";
    ASSERT_TRUE(m_Renderer->ReadPixels().SavePng(path));
    std::printf("screenshot: %s\n", path.c_str());

    ASSERT_TRUE(StepUntil([] { return !Sdk::Ads::AdOverlay::Current(); }, 600));
    EXPECT_EQ(EventCount("game_interstitial_ad_show"), 1);
    EXPECT_EQ(EventCount("ad_impression_revenue"), 1);
    ASSERT_TRUE(StepUntil([] { return Find<MainGame::SucceedPanel>() && Find<MainGame::SucceedPanel>()->hasOpen(); }));
}

} // namespace
