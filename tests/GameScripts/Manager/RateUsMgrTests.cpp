// The rating prompt: which won levels queue the dialog (with its two scores), and the in-app review flow that five
// stars start (request, then launch; an error stops it), over the built package's dialog and the review stand-in.
#include "Engine/Core/Screen.h"
#include "Engine/Reflection/EngineComponents.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/SdlRenderer.h"
#include "Engine/Resources/Resources.h"
#include "Engine/Tasks/TaskScheduler.h"
#include "GameScripts/Data/Constants.h"
#include "GameScripts/Data/SaveData.h"
#include "GameScripts/GameServicesFixture.h"
#include "GameScripts/Manager/LevelMgr.h"
#include "GameScripts/Manager/RateUsMgr.h"
#include "GameScripts/UIModule/GameComponents.h"
#include "GameScripts/UIModule/UIPanels/Dialog/RateUsPanel/RateUsPanel.h"
#include "GameScripts/UIModule/UIPanels/Main/SucceedPanel/SucceedPanel.h"
#include "GameScripts/Utilities/CPlayerPrefs.h"
#include "LumoFramework/Scripts/Framework/I18NModule/I18NComponents.h"
#include "LumoFramework/Scripts/Framework/I18NModule/I18NMgr.h"
#include "LumoFramework/Scripts/Framework/ResModule/ResMgr.h"
#include "LumoFramework/Scripts/Framework/UIModule/UIMgr.h"
#include "LumoFramework/Scripts/Framework/UIModule/UIModuleComponents.h"
#include "Sdk/Review/ReviewManager.h"

#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>

namespace
{

using Calls = std::vector<std::string>;

// Runs the prompt over real panels. The component types are registered before a panel is opened,
// because its template names them and can only be built from known types.
class RateUsMgrTest : public GameServicesTest
{
protected:
    void SetUp() override
    {
        GameServicesTest::SetUp();
        Engine::TaskScheduler::Install();
        Engine::RegisterEngineComponents();
        Lumo::RegisterI18NComponents();
        Lumo::RegisterUIModuleComponents();
        MainGame::RegisterGameComponents();
        StartStore();
        Lumo::ResMgr::S()->Init();
        Lumo::I18NMgr::S()->Init();
        Lumo::UIMgr::S();
    }

    // The game screen's question after a win of `level`.
    static bool CheckAfterWinOf(int level)
    {
        // The question takes only the scores (800 the highest possible, 650 reached), so the level
        // has to reach it through LevelMgr. UpdateGameLevel makes the manager take over the number
        // just stored.
        SaveData::SetGameLevel(level);
        MainGame::Manager::LevelMgr::S()->UpdateGameLevel();
        return RateUsMgr::S()->CheckAndShowRateUs(800, 650);
    }

    // Frames in real time until `done` holds (the template is read and the SDK answers on other threads).
    template <class F>
    static bool Until(F done)
    {
        // Gives up after 400 frames, which with 5 ms of sleep each is at least two seconds. The
        // condition is asked once more at the end, so a change in the last frame still counts. A
        // wait that is expected to fail takes the whole time.
        for (int i = 0; i < 400 && !done(); ++i)
        {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    }
};

TEST_F(RateUsMgrTest, LevelsNineAndThreeHundredQueueTheDialogWithTheScores)
{
    // The levels on either side of 9 are asked first, so a check for a range or for "9 and up"
    // would fail here.
    EXPECT_FALSE(CheckAfterWinOf(10));
    EXPECT_FALSE(CheckAfterWinOf(8));
    ASSERT_TRUE(CheckAfterWinOf(9));
    // The call only queues the dialog. The panel exists some frames later, once its template is
    // loaded, so its scores cannot be read straight away.
    ASSERT_TRUE(Until([] { return Lumo::UIMgr::S()->FindPanel<MainGame::RateUsPanel>() != nullptr; }));
    MainGame::RateUsPanel* panel = Lumo::UIMgr::S()->FindPanel<MainGame::RateUsPanel>();
    EXPECT_EQ(panel->maxScore(), 800);
    EXPECT_EQ(panel->score(), 650);
    EXPECT_TRUE(CheckAfterWinOf(300));
}

TEST_F(RateUsMgrTest, LeavingTheDialogOpensTheSuccessScreenWithTheSameScores)
{
    Engine::Screen::SetSize(1080, 1920);
    std::unique_ptr<Engine::Render::SdlRenderer> renderer = Engine::Render::SdlRenderer::CreateOffscreen(1080, 1920);
    ASSERT_TRUE(renderer);
    // Graphics gets a plain pointer while the test owns the renderer, so the pointer is cleared on
    // the last line, before the renderer is destroyed.
    Engine::Render::Graphics::SetRenderer(renderer.get());
    ASSERT_TRUE(CheckAfterWinOf(9));
    ASSERT_TRUE(Until([] { return Lumo::UIMgr::S()->FindPanel<MainGame::RateUsPanel>() != nullptr; }));
    // Waits for the opening animation to end, so that the picture shows the dialog at rest and the
    // button is pressed in its final state.
    ASSERT_TRUE(Until([] { return !Lumo::UIMgr::S()->FindPanel<MainGame::RateUsPanel>()->isAnim(); }));
    const std::string path = testing::TempDir() + "rate_us_panel.png";
    EXPECT_TRUE(renderer->ReadPixels().SavePng(path));
    std::printf("screenshot: %s\n", path.c_str());

    Engine::Transform* close =
        Lumo::UIMgr::S()->FindPanel<MainGame::RateUsPanel>()->transform()->Find("Content/+Close");
    ASSERT_NE(close, nullptr);
    close->gameObject()->GetComponent<MyButton>()->Press();
    close->gameObject()->GetComponent<MyButton>()->Press(); // a second tap while leaving opens nothing more
    ASSERT_TRUE(Until([] { return Lumo::UIMgr::S()->FindPanel<MainGame::SucceedPanel>() != nullptr; }));
    // The dialog may still be closing when the success screen appears, so its removal is awaited
    // separately.
    EXPECT_TRUE(Until([] { return Lumo::UIMgr::S()->FindPanel<MainGame::RateUsPanel>() == nullptr; }));
    const auto entries = Lumo::UIMgr::S()->activePanelInfoList();
    int succeed = 0;
    // Counts the success screens among the active entries. An entry can be there before its panel
    // is, so null is tested first. The second press would make this 2 if it opened another screen.
    for (const auto& entry : entries)
        succeed += entry->panel() && dynamic_cast<MainGame::SucceedPanel*>(entry->panel()) != nullptr;
    EXPECT_EQ(succeed, 1);
    Engine::Render::Graphics::SetRenderer(nullptr);
}

TEST_F(RateUsMgrTest, AfterAFiveStarRatingNoLevelAsksAgain)
{
    // This is the flag that a five star rating leaves behind. With it set, even levels 9 and 300,
    // which otherwise ask, return false.
    CPlayerPrefs::SetBool(Constants::KEY_USER_RATE_US, true);
    EXPECT_FALSE(CheckAfterWinOf(9));
    EXPECT_FALSE(CheckAfterWinOf(300));
    EXPECT_TRUE(Until([] { return Lumo::UIMgr::S()->FindPanel<MainGame::RateUsPanel>() == nullptr; }));
}

TEST_F(RateUsMgrTest, FiveStarsRequestTheReviewFlowThenLaunchIt)
{
    RateUsMgr::S()->ShowRateUs();
    // Compares the whole list, so a launch before the request, or a second call of either kind,
    // would fail as well.
    EXPECT_TRUE(Until([] { return Sdk::Review::ReviewManager::Calls() == Calls{"request", "launch"}; }));
}

TEST_F(RateUsMgrTest, AFailedReviewRequestLaunchesNothing)
{
    std::filesystem::create_directories(m_DataDir / "sdk");
    std::ofstream(m_DataDir / "sdk/review.json") << R"({"latencyMs": 10, "requestError": "PlayStoreNotFound"})";
    RateUsMgr::S()->ShowRateUs();
    // This wait is meant to run out: with an answer after 10 ms, the two seconds leave ample time
    // for a wrong launch to appear as a second call.
    EXPECT_FALSE(Until([] { return Sdk::Review::ReviewManager::Calls().size() > 1; }));
    EXPECT_EQ(Sdk::Review::ReviewManager::Calls(), Calls{"request"});
}

} // namespace
