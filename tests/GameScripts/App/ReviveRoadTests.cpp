// The revive dialog's X on a level stranded by taps: the board stays finished with no dialog, Back leads to the
// home screen, and Play there deals the level anew (the finished board is not resumed, no retry is counted). The
// dialog over the stranded board is saved as dialogs-revive-game-en.png in the test temp folder.
#include "Engine/Render/Graphics.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/SdlRenderer.h"
#include "GameScripts/ABTest/ABTestMgr.h"
#include "GameScripts/App/PlayFixture.h"
#include "GameScripts/Manager/LevelMgr.h"
#include "GameScripts/Manager/UserMgr.h"
#include "GameScripts/UIModule/UIPanels/Dialog/MaskPanel/MaskPanel.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>

namespace
{

using namespace PlayFixture;
using MainGame::Manager::LevelMgr;
class ReviveRoadTest : public PlayTest
{
protected:
    // The screen as drawn now, saved as <name>.png in the test temp folder.
    static void Screenshot(const std::string& name)
    {
        auto renderer = Engine::Render::SdlRenderer::CreateOffscreen(1080, 1920);
        ASSERT_TRUE(renderer);
        Engine::Render::Graphics::SetRenderer(renderer.get());
        Step(2);
        const std::string path = testing::TempDir() + name + ".png";
        EXPECT_TRUE(renderer->ReadPixels().SavePng(path));
        Engine::Render::Graphics::SetRenderer(nullptr);
        std::printf("screenshot: %s\n", path.c_str());
    }
};

TEST_F(ReviveRoadTest, TheXLeavesTheBoardFinishedAndBackThenPlayDealsTheLevelAnew)
{
    OpenLevelFromHome(64); // strands under the look-ahead's choices
    ABTestMgr::S()->SetAbTestGroup("TEST_Fail", 1);
    const int total = LevelMgr::S()->LevelInfo().count;
    const int retries = LevelMgr::S()->LevelCache().seed;
    const int shuffles = UserMgr::S()->Shuffle();
    PlayTowards(Goal::Strand);
    Lumo::AbstractPanel* revive = ReviveDialog();
    ASSERT_NE(revive, nullptr) << "no dead end reached";
    const int left = Find<GamePanel>()->board()->GetMahjongCount();
    ASSERT_GT(left, 2);

    Step(30); // the dialog's pop-in
    Screenshot("dialogs-revive-game-en");
    Tap(*ButtonNamed(*revive, "+Close"));
    ASSERT_TRUE(StepUntil([] { return !ReviveDialog() && !Find<MainGame::MaskPanel>(); }));
    Step(30);
    EXPECT_EQ(Find<GamePanel>()->gameState, GameState::Finished);
    EXPECT_EQ(Find<GamePanel>()->board()->GetMahjongCount(), left);
    EXPECT_EQ(UserMgr::S()->Shuffle(), shuffles);
    EXPECT_EQ(Events("Revive_Page_Close").size(), 1u);

    Tap(*ButtonNamed(*Find<GamePanel>(), "+Back"));
    ASSERT_TRUE(StepUntil([] { return Find<MainGame::HomePanel>() && !Find<GamePanel>(); }));
    MyButton* play = nullptr;
    ASSERT_TRUE(StepUntil([&] { return (play = ButtonNamed(*Find<MainGame::HomePanel>(), "+Play")) != nullptr; }));
    Step(60); // the home screen's entrance
    Tap(*play);
    ASSERT_TRUE(StepUntil([] { return Find<GamePanel>() && Find<GamePanel>()->gameState == GameState::Gaming; }));
    EXPECT_EQ(Find<GamePanel>()->level(), 64);
    Step(60); // the new deal's entrance
    EXPECT_EQ(Find<GamePanel>()->board()->GetMahjongCount(), total);
    EXPECT_EQ(LevelMgr::S()->LevelCache().seed, retries);
    EXPECT_TRUE(Events("User_Click_Restart").empty());
}

} // namespace
