// The scene-change screen and the dialogs in every language at the reference size: each text fits its rectangle
// (its preferred width when it does not wrap, its preferred height always), and offscreen pictures in English,
// Russian, Romanian (the longest texts) and Thai are saved as dialogs-<screen>-<language>.png in the test temp
// folder.
#include "Engine/Core/RectTransform.h"
#include "Engine/UI/Text.h"
#include "GameScripts/Manager/SceneMgr.h"
#include "GameScripts/UIModule/UIPanels/Main/ScenePanel/ScenePanel.h"
#include "GameScripts/UIModule/UIPanels/PanelFixture.h"
#include "LumoFramework/Scripts/Framework/I18NModule/AllLanguage.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace
{

using Lumo::AllLanguage;

class ScreensInEveryLanguageTest : public PanelTest
{
protected:
    struct Screen
    {
        const char* name;
        std::function<Lumo::AbstractPanel*()> open;
    };

    static std::vector<Screen> Screens()
    {
        return {
            {"scene", [] { return Open<MainGame::ScenePanel>(); }},
        };
    }

    // Every active text of the panel whose text overflows its rectangle, as "path: text".
    static std::vector<std::string> Overflowing(const Lumo::AbstractPanel& panel)
    {
        std::vector<std::string> found;
        for (Engine::Text* text : panel.gameObject()->GetComponentsInChildren<Engine::Text>(false))
        {
            const Engine::Rect box = text->rectTransform()->rect();
            const bool wraps = text->horizontalOverflow() == Engine::Text::HorizontalWrapMode::Wrap;
            const bool tooWide = !wraps && text->preferredWidth() > box.width + 1;
            if (tooWide || text->preferredHeight() > box.height + 1)
                found.push_back(text->gameObject()->name() + ": " + text->text());
        }
        return found;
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
    for (int lan = static_cast<int>(AllLanguage::English); lan <= static_cast<int>(AllLanguage::Italian); ++lan)
    {
        Lumo::I18NMgr::S()->ChangeLanguage(static_cast<AllLanguage>(lan));
        for (const Screen& screen : Screens())
        {
            Lumo::AbstractPanel* panel = screen.open();
            ASSERT_NE(panel, nullptr) << screen.name;
            Step(2);
            EXPECT_EQ(Overflowing(*panel), std::vector<std::string>{}) << screen.name << " in language " << lan;
            Close(panel);
        }
    }
}

TEST_F(ScreensInEveryLanguageTest, Screenshots)
{
    StartScreenshots();
    SceneMgr::S()->Init();
    ASSERT_TRUE(StepUntil([] { return SceneMgr::S()->initTask().IsCompleted(); }));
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
            Lumo::AbstractPanel* panel = screen.open();
            ASSERT_NE(panel, nullptr) << screen.name;
            Seconds(0.5f);
            Screenshot(std::string("dialogs-") + screen.name + "-" + code);
            Close(panel);
        }
    }
}

} // namespace
