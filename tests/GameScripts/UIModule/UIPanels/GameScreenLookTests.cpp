// The game screen as a returning player sees it at 1080x1920, reached from the home screen's Play by a tap: a dealt
// board under the top bar and the two props. Every label of the screen fits its box in every language, and
// offscreen shots in Russian and Thai are saved as game-<language>.png in the test temp folder.
#include "Engine/Core/PlayerPrefs.h"
#include "Engine/Core/Screen.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/SdlRenderer.h"
#include "Engine/UI/Text.h"
#include "GameScripts/AppStartFixture.h"
#include "GameScripts/Data/SaveData.h"
#include "GameScripts/UIModule/UIPanels/Main/GamePanel/GamePanel.h"
#include "GameScripts/UIModule/UIPanels/Main/HomePanel/HomePanel.h"
#include "GameScripts/UIModule/UIPanels/TextFit.h"
#include "LumoFramework/Scripts/Framework/I18NModule/I18NMgr.h"

#include <cctype>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

using TextFit::Overflowing;

using GameScripts::Model::GameState;
using MainGame::GamePanel;

class GameScreenLookTest : public AppStartTest
{
protected:
    void TearDown() override
    {
        Engine::Render::Graphics::SetRenderer(nullptr);
        AppStartTest::TearDown();
    }

    // A player past the tutorial on level 12 who speaks `language`, from the home screen onto a dealt board.
    void PlayIn(Lumo::AllLanguage language)
    {
        Engine::Screen::SetSize(1080, 1920);
        StartStore();
        SaveData::SetGameLevel(12);
        SaveData::SetGuideLevel(3);
        Engine::World::Reset();
        Engine::PlayerPrefs::SetString(Lumo::I18NMgr::m_LanSaveKey, Lumo::EnumName(language));
        StartApp();
        ASSERT_TRUE(StepUntil([] { return Home() && Home()->entered(); }));
        Step(60); // Play answers after the screen's fade-in
        Engine::Transform* play = Home()->transform()->Find("GameArea/+Play");
        ASSERT_NE(play, nullptr);
        Tap(*play);
        ASSERT_TRUE(StepUntil([] { return Game() && Game()->gameState == GameState::Gaming && Game()->entered(); }));
        Step(60); // the tiles' entrance
    }

    static MainGame::HomePanel* Home() { return Lumo::UIMgr::S()->FindPanel<MainGame::HomePanel>(); }
    static GamePanel* Game() { return Lumo::UIMgr::S()->FindPanel<GamePanel>(); }

    void Shoot(const std::string& name)
    {
        auto renderer = Engine::Render::SdlRenderer::CreateOffscreen(1080, 1920);
        ASSERT_TRUE(renderer);
        Engine::Render::Graphics::SetRenderer(renderer.get());
        Frame(1.0f / 60.0f);
        Engine::Render::Graphics::SetRenderer(nullptr);
        const std::string path = testing::TempDir() + name;
        EXPECT_TRUE(renderer->ReadPixels().SavePng(path));
        std::printf("screenshot: %s\n", path.c_str());
    }
};

TEST_F(GameScreenLookTest, EveryLabelFitsInEveryLanguage)
{
    PlayIn(Lumo::AllLanguage::English);
    for (int lan = 1; lan <= Lumo::kLanguageCount; ++lan)
    {
        Lumo::I18NMgr::S()->ChangeLanguage(static_cast<Lumo::AllLanguage>(lan));
        Step(1);
        for (const std::string& label : Overflowing(*Game()))
            ADD_FAILURE() << Lumo::EnumName(static_cast<Lumo::AllLanguage>(lan)) << ": " << label;
    }
}

TEST_F(GameScreenLookTest, ShotsInRussianAndThai)
{
    for (Lumo::AllLanguage lan : {Lumo::AllLanguage::Russian, Lumo::AllLanguage::Thai})
    {
        SCOPED_TRACE(Lumo::EnumName(lan));
        PlayIn(lan);
        EXPECT_EQ(Lumo::I18NMgr::S()->language(), lan);
        EXPECT_GT(Game()->board()->GetMahjongCount(), 0);
        std::string name = Lumo::EnumName(lan);
        for (char& c : name)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        Shoot("game-" + name + ".png");
        AppStartTest::Settle();
    }
}

} // namespace
