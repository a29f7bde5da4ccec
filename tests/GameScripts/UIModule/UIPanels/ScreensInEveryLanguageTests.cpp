// The scene-change screen and the dialogs in every language at the reference size: each text fits its rectangle
// (its preferred width when it does not wrap, its preferred height always) and lies across no edge of the card it
// sits on; offscreen pictures in English, Russian, Romanian (the longest texts) and Thai are saved as
// dialogs-<screen>-<language>.png in the test temp folder.
#include "Engine/Core/RectTransform.h"
#include "Engine/UI/RawImage.h"
#include "Engine/UI/Text.h"
#include "GameScripts/Manager/SceneMgr.h"
#include "GameScripts/Manager/UserMgr.h"
#include "GameScripts/UIModule/UIPanels/Dialog/GameFailedPanel/NewGameFailedPanel.h"
#include "GameScripts/UIModule/UIPanels/Dialog/PropPanel/PropPanel.h"
#include "GameScripts/UIModule/UIPanels/Dialog/RateUsPanel/RateUsPanel.h"
#include "GameScripts/UIModule/UIPanels/Main/ScenePanel/ScenePanel.h"
#include "GameScripts/UIModule/UIPanels/PanelFixture.h"
#include "LumoFramework/Scripts/Framework/I18NModule/AllLanguage.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace
{

using Lumo::AllLanguage;

// Both tests walk the same list from Screens(): open one panel, let it settle, measure or picture
// it, then close it before the next opens. The language is changed before the panel opens, so its
// texts are set and laid out in that language from the start.
class ScreensInEveryLanguageTest : public PanelTest
{
protected:
    struct Screen
    {
        std::string name;
        // Opening is deferred until the test calls this, so building the list opens nothing, and
        // the prop count a screen needs is set right before that screen opens.
        std::function<Lumo::AbstractPanel*()> open;
    };

    // AddProp takes a change, not a total, so the difference is passed: with 3 owned and a count
    // of 1 it adds -2 and leaves exactly 1.
    static void OwnShuffles(int count) { UserMgr::S()->AddProp(RewardType::Shuffle, count - UserMgr::S()->Shuffle()); }

    // Every screen past its opening; the rating dialog once for each star count.
    static std::vector<Screen> Screens()
    {
        std::vector<Screen> screens = {
            {"scene", [] { return Open<MainGame::ScenePanel>(); }},
            {"revive",
             []
             {
                 OwnShuffles(1);
                 return Open<MainGame::GameFailedPanel>(Engine::Args(144, 2));
             }},
            {"revive-b",
             []
             {
                 OwnShuffles(0);
                 return Open<MainGame::NewGameFailedPanel>(Engine::Args(96, 37));
             }},
            {"prop-hint", [] { return Open<MainGame::PropPanel>(Engine::Args(RewardType::Hint)); }},
            {"prop-shuffle", [] { return Open<MainGame::PropPanel>(Engine::Args(RewardType::Shuffle)); }},
            {"rateus", [] { return Open<MainGame::RateUsPanel>(Engine::Args(800, 650)); }},
        };
        // The star number is captured by value because the lambda runs long after the loop
        // variable is gone.
        for (int stars = 1; stars <= 5; ++stars)
            screens.push_back({"rateus-" + std::to_string(stars), [stars]
                               {
                                   auto* panel = Open<MainGame::RateUsPanel>(Engine::Args(800, 650));
                                   // The dialog gets past its opening before the star is tapped;
                                   // the panel is returned with that star already chosen.
                                   Seconds(0.4f);
                                   Tap(*panel, "Content/Stars/Star" + std::to_string(stars));
                                   return panel;
                               }});
        return screens;
    }

    // Corners 0 and 2 are opposite corners, so (10, 20) and (110, 60) give x 10, y 20, width 100,
    // height 40. This holds for a rectangle that is neither rotated nor mirrored.
    static Engine::Rect WorldRect(const Engine::RectTransform& rect)
    {
        const auto corners = rect.GetWorldCorners();
        return {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
    }

    // Every active text of the panel that overflows its rectangle or reaches past the card's sides, as
    // "name: text".
    static std::vector<std::string> Overflowing(const Lumo::AbstractPanel& panel)
    {
        // Each screen in the list must have a child named Content, which serves as the card the
        // texts are held against.
        Engine::Transform* card = panel.transform()->Find("Content");
        const Engine::Rect cardRect = WorldRect(*static_cast<Engine::RectTransform*>(card));
        std::vector<std::string> found;
        for (Engine::Text* text : panel.gameObject()->GetComponentsInChildren<Engine::Text>(false))
        {
            // The rectangle and the preferred sizes are both in the text's own units, so scaling
            // does not matter here. The card is compared in world units because text and card have
            // different parents.
            const Engine::Rect box = text->rectTransform()->rect();
            const bool wraps = text->horizontalOverflow() == Engine::Text::HorizontalWrapMode::Wrap;
            // One unit of slack absorbs rounding: in a box 300 wide, a preferred width of 300.8
            // passes and 301.5 is reported. A wrapping text is left out because its excess shows
            // up as extra lines, which the height check catches.
            const bool tooWide = !wraps && text->preferredWidth() > box.width + 1;
            const Engine::Rect world = WorldRect(*text->rectTransform());
            // Only the left and right edges of the card are compared, and without slack.
            const bool pastCard = world.x < cardRect.x || world.x + world.width > cardRect.x + cardRect.width;
            if (tooWide || pastCard || text->preferredHeight() > box.height + 1)
                found.push_back(text->gameObject()->name() + ": " + text->text());
        }
        return found;
    }

    // The scene picture under every screen, so a dialog shows over its dimmed backdrop as it does in play.
    static void Backdrop()
    {
        Engine::GameObject* node =
            Engine::GameObject::Create("Backdrop", Lumo::UIMgr::S()->uiRoot()->panelRoot(), true);
        auto* rect = static_cast<Engine::RectTransform*>(node->transform());
        // Anchors at the parent's opposite corners with a zero size delta stretch the picture over
        // the whole parent, whatever its size.
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 1});
        rect->SetSizeDelta({0, 0});
        // The first sibling is drawn first, so panels under the same root appear on top of the
        // picture.
        node->transform()->SetSiblingIndex(0);
        node->AddComponent<Engine::RawImage>()->SetTexture(SceneMgr::S()->LoadSceneImage("scene_bg1").Get());
    }

    static void Close(Lumo::AbstractPanel* panel)
    {
        Lumo::UIMgr::S()->ClosePanel(panel);
        Step(2);
    }
};

TEST_F(ScreensInEveryLanguageTest, EveryTextFitsInEveryLanguage)
{
    StandOnLevel(20);
    // The loop steps through the enum by value, so a language placed after Italian is not covered
    // until this bound moves.
    for (int lan = static_cast<int>(AllLanguage::English); lan <= static_cast<int>(AllLanguage::Italian); ++lan)
    {
        Lumo::I18NMgr::S()->ChangeLanguage(static_cast<AllLanguage>(lan));
        for (const Screen& screen : Screens())
        {
            Lumo::AbstractPanel* panel = screen.open();
            // A panel that fails to open ends the whole test, while a text that does not fit is
            // only recorded and the remaining screens and languages still run.
            ASSERT_NE(panel, nullptr) << screen.name;
            Seconds(0.4f);
            // Comparing with an empty list, not just a count, makes a failure print the offending
            // texts.
            EXPECT_EQ(Overflowing(*panel), std::vector<std::string>{}) << screen.name << " in language " << lan;
            Close(panel);
        }
    }
}

TEST_F(ScreensInEveryLanguageTest, Screenshots)
{
    StartScreenshots();
    SceneMgr::S()->Init();
    // The scene manager must finish its start-up first, because Backdrop() takes its picture from
    // it.
    ASSERT_TRUE(StepUntil([] { return SceneMgr::S()->initTask().IsCompleted(); }));
    Backdrop();
    StandOnLevel(20);
    const std::pair<AllLanguage, const char*> languages[] = {{AllLanguage::English, "en"},
                                                             {AllLanguage::Russian, "ru"},
                                                             {AllLanguage::Romanian, "ro"},
                                                             {AllLanguage::Thai, "th"}};
    for (const auto& [language, code] : languages)
    {
        Lumo::I18NMgr::S()->ChangeLanguage(language);
        for (const Screen& screen : Screens())
        {
            // The prefix includes the hyphen, so the plain "rateus" dialog stays in, and of the
            // star counts only two stars are pictured. That makes 7 pictures per language, 28 in
            // all. A skipped entry costs nothing, as its panel was never opened.
            if (screen.name.starts_with("rateus-") && screen.name != "rateus-2")
                continue;
            Lumo::AbstractPanel* panel = screen.open();
            ASSERT_NE(panel, nullptr) << screen.name;
            Seconds(0.5f);
            Screenshot("dialogs-" + screen.name + "-" + code);
            Close(panel);
        }
    }
}

} // namespace
