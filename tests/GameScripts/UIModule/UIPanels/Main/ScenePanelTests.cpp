// The scene change after the last level of a scene: the next scene's band, title and text, and Continue, which
// starts the next level before the background follows, once.
#include "GameScripts/App/GameEvent.h"
#include "GameScripts/Data/Constants.h"
#include "GameScripts/UIModule/UIPanels/Main/ScenePanel/ScenePanel.h"
#include "GameScripts/UIModule/UIPanels/PanelFixture.h"
#include "GameScripts/Utilities/CPlayerPrefs.h"
#include "LumoFramework/Scripts/Framework/EventModule/EnumEventSystem.h"
#include "LumoFramework/Scripts/Framework/EventModule/EventRegister.h"

#include <gtest/gtest.h>

namespace
{

using MainGame::ScenePanel;

// Opens the scene panel alone, without the game screen, on a level manager that stands on a level
// just won. StandOnLevel must come before Open, because the panel works out its scene and level
// range from that state. The tests then read the child texts, the recorded analytics events and
// the game events sent by Continue.
class ScenePanelTest : public PanelTest
{
protected:
    static std::string TextOf(const ScenePanel& panel, const char* path)
    {
        // The path must name an existing child with a MyTMP, since Child returns null otherwise.
        return Child<Lumo::MyTMP>(panel, path)->text();
    }
};

TEST_F(ScenePanelTest, ShowsTheNextScenesBandTitleAndTextInTheCurrentLanguage)
{
    StandOnLevel(20);
    ScenePanel* panel = Open<ScenePanel>();
    ASSERT_NE(panel, nullptr);
    Lumo::I18NMgr* i18n = Lumo::I18NMgr::S();
    EXPECT_EQ(panel->info().id, 2);
    EXPECT_EQ(TextOf(*panel, "Content/Level/+Level"),
              i18n->GetCurrentLanguageStr(Lumo::LanguageDefine::Switch_Bg_Level, Engine::Args(21, 50)));
    EXPECT_EQ(TextOf(*panel, "Content/+Title"), i18n->GetCurrentLanguageStr("Scene_Title_2"));
    EXPECT_EQ(TextOf(*panel, "Content/+Message"), i18n->GetCurrentLanguageStr("Scene_Content_2"));
    // Param reads the latest event of that name, so a count of one ties the number below to this
    // opening.
    EXPECT_EQ(Count("Background_Change_Show"), 1);
    EXPECT_EQ(Param("Background_Change_Show", "number"), 2);
}

// A scene without a title key shows its own title; a content key the tables do not know shows "no_" and the key.
TEST_F(ScenePanelTest, TitleWithoutKeyStaysAndAnUnknownKeyShowsItsName)
{
    SceneInfo scene;
    scene.id = 7;
    scene.lv = 20;
    scene.to = 40;
    scene.sc = "scene_bg3";
    scene.title = "Riverside";
    scene.content_key = "Scene_Content_99";
    // The stored scene takes the place of the configured one, so the range below ends at its `to`,
    // 40, instead of 50. It has to be stored before the panel opens.
    CPlayerPrefs::SetString(Constants::KEY_USER_SCENE_INFO, Lumo::JsonHelper::ToJson(scene));
    StandOnLevel(20);
    ScenePanel* panel = Open<ScenePanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(TextOf(*panel, "Content/Level/+Level"),
              Lumo::I18NMgr::S()->GetCurrentLanguageStr(Lumo::LanguageDefine::Switch_Bg_Level, Engine::Args(21, 40)));
    EXPECT_EQ(TextOf(*panel, "Content/+Title"), "Riverside");
    EXPECT_EQ(TextOf(*panel, "Content/+Message"), "no_Scene_Content_99");
}

TEST_F(ScenePanelTest, ContinueStartsTheNextLevelThenChangesTheSceneOnceAndCloses)
{
    StandOnLevel(20);
    ScenePanel* panel = Open<ScenePanel>();
    ASSERT_NE(panel, nullptr);
    std::vector<Mahjong::GameEvent> sent;
    Lumo::EventRegister events(Lumo::EnumEventSystem::S());
    for (auto key : {Mahjong::GameEvent::PlayNext, Mahjong::GameEvent::SceneChange})
        events.Register(key, Lumo::OnEvent([&sent, key](int, const Engine::Args&) { sent.push_back(key); }));

    // The point is taken once, while the panel surely exists; the second tap then needs no lookup
    // in a panel that may be closing.
    const Engine::Vector2 at = PointOf(*panel, "Content/+Continue");
    TapAt(at);
    TapAt(at);
    // Comparing the whole list checks the order and also that the second tap sent nothing more.
    EXPECT_EQ(sent, (std::vector{Mahjong::GameEvent::PlayNext, Mahjong::GameEvent::SceneChange}));
    ASSERT_TRUE(StepUntil([] { return Find<ScenePanel>() == nullptr; }));
    EXPECT_EQ(Count("Background_Change_Click_Continue"), 1);
    EXPECT_EQ(Param("Background_Change_Click_Continue", "number"), 2);
    EXPECT_EQ(Count("Ending_Suc_Level_Click"), 0);
    // The handlers write to the local `sent` but are registered with a global event system, so
    // they are removed before it goes out of scope.
    events.UnRegisterAll();
}

} // namespace
