// The success screen and its gift page over the game screen as a player sees them at 1080x1920, through the
// offscreen renderer:
// every label fits its box in every language, and screenshots in English, German, Russian and Thai are saved as
// success-<language>.png and success-gift-<language>.png in the test temp folder (or MAHJONG_SHOTS_DIR).
#include "Engine/Core/Screen.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/SdlRenderer.h"
#include "GameScripts/AppStartFixture.h"
#include "GameScripts/Data/SaveData.h"
#include "GameScripts/UIModule/UIPanels/Main/GamePanel/GamePanel.h"
#include "GameScripts/UIModule/UIPanels/Main/HomePanel/HomePanel.h"
#include "GameScripts/UIModule/UIPanels/Main/SucceedPanel/SucceedPanel.h"
#include "LumoFramework/Scripts/Framework/I18NModule/I18NMgr.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace
{

using Lumo::AllLanguage;
using MainGame::SucceedPanel;

// Each test begins with the game panel open, reached through the real start-up and a tap on the
// home panel's play button. The tests open the success panel over it with Open and read its texts
// with Label. Only Shot draws through the renderer.
class SucceedScreenshotTest : public AppStartTest
{
protected:
    void SetUp() override
    {
        AppStartTest::SetUp();
        // Set before StartApp, and to the same size as the offscreen target, so the panels are
        // laid out for the picture that Shot reads back.
        Engine::Screen::SetSize(1080, 1920);
        renderer = Engine::Render::SdlRenderer::CreateOffscreen(1080, 1920);
        ASSERT_TRUE(renderer);
        // The level goes into the store before StartApp, so level 10 is already saved when the app
        // comes up and the play button leads to it.
        StartStore();
        SaveData::SetGameLevel(10);
        Engine::World::Reset();
        StartApp();
        // The first Find guards the second, because the panel does not exist yet during the early
        // steps of the wait.
        ASSERT_TRUE(StepUntil([] { return Find<MainGame::HomePanel>() && Find<MainGame::HomePanel>()->hasOpen(); }));
        // Over the board of level 10, as after a win.
        Engine::Transform* play = Find<MainGame::HomePanel>()->transform()->Find("GameArea/+Play");
        ASSERT_NE(play, nullptr);
        // The button can be found before it takes taps, so the test waits for it, up to the limit
        // of 120, and lets 60 more steps pass before tapping.
        ASSERT_TRUE(StepUntil([&] { return play->gameObject()->GetComponent<MyButton>()->interactable(); }, 120));
        Step(60);
        Tap(*play);
        // Both conditions matter: the game panel may exist while the home panel is still closing,
        // and a success panel opened then would not sit over the board alone.
        ASSERT_TRUE(StepUntil([] { return Find<MainGame::GamePanel>() && !Find<MainGame::HomePanel>(); }, 300));
        Step(60);
    }
    void TearDown() override { AppStartTest::TearDown(); }

    // Returns null while no such panel exists. The waits rely on this to see that a panel has come
    // or gone.
    template <class T>
    static T* Find()
    {
        return Lumo::UIMgr::S()->FindPanel<T>();
    }
    // Opening takes several steps, so this waits for hasOpen before it hands out the panel. It
    // returns null when the wait runs out, which callers must assert on before using the panel.
    static SucceedPanel* Open()
    {
        Lumo::UIMgr::S()->OpenPanel<SucceedPanel>(Engine::Args(1200, 1130));
        return StepUntil([] { return Find<SucceedPanel>() && Find<SucceedPanel>()->hasOpen(); }) ? Find<SucceedPanel>()
                                                                                                 : nullptr;
    }
    // A path that leads nowhere gives null rather than a crash, so the test can name the broken
    // path in its message.
    static Engine::Text* Label(SucceedPanel& panel, const char* path)
    {
        Engine::Transform* node = panel.transform()->Find(path);
        return node ? node->gameObject()->GetComponent<Engine::Text>() : nullptr;
    }
    // Draws one frame through the offscreen renderer (the other frames draw nothing, which keeps the test quick).
    void Shot(const std::string& name)
    {
        const char* dir = std::getenv("MAHJONG_SHOTS_DIR");
        // The directory from the environment gets a slash, while TempDir already ends in one. With
        // MAHJONG_SHOTS_DIR set to "shots" and the name "success-german" the path is
        // "shots/success-german.png".
        const std::string path = (dir ? std::string(dir) + "/" : testing::TempDir()) + name + ".png";
        // Set for this one frame only. The pixels are read before the renderer is taken away
        // again.
        Engine::Render::Graphics::SetRenderer(renderer.get());
        Frame(1.0f / 60.0f);
        EXPECT_TRUE(renderer->ReadPixels().SavePng(path)) << path;
        Engine::Render::Graphics::SetRenderer(nullptr);
        std::printf("screenshot: %s\n", path.c_str());
    }

    // The fixture owns the renderer; Graphics gets a plain pointer to it, which Shot clears after
    // its frame.
    std::unique_ptr<Engine::Render::SdlRenderer> renderer;
};

// Measures widths only and draws nothing, so one open panel serves for all sixteen languages.
TEST_F(SucceedScreenshotTest, EveryLabelFitsItsBoxInEveryLanguage)
{
    SucceedPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    const char* labels[] = {"Content/Center/+Encourage", "Content/Center/ScoreTitle", "Content/+Next/+Level",
                            "+Reward/Collect/Label", "+Reward/Collect2/Label"};
    // The Encourage label can show any of these four texts, so each one is measured in its box.
    const Lumo::LanguageDefine verdicts[] = {
        Lumo::LanguageDefine::Ending_Suc_Text_1, Lumo::LanguageDefine::Ending_Suc_Text_2,
        Lumo::LanguageDefine::Ending_Suc_Text_3, Lumo::LanguageDefine::Ending_Suc_Text_4};
    Lumo::I18NMgr* i18n = Lumo::I18NMgr::S();
    // AllLanguage values 1 to 16 are cast from the counter; a language added with a higher value
    // needs a new upper bound here.
    for (int lan = 1; lan <= 16; ++lan)
    {
        i18n->ChangeLanguage(static_cast<AllLanguage>(lan));
        // One frame passes after the change of language before any label is measured.
        Frame(1.0f / 60.0f);
        SCOPED_TRACE(Lumo::EnumName(static_cast<AllLanguage>(lan)));
        // This text takes the level number as an argument, so it is formatted anew in each
        // language with the 1200 that Open also passes.
        Label(*panel, "Content/+Next/+Level")
            ->SetText(i18n->GetCurrentLanguageStr(Lumo::LanguageDefine::Ending_Suc_Next, Engine::Args(1200)));
        for (Lumo::LanguageDefine verdict : verdicts)
        {
            Engine::Text* text = Label(*panel, labels[0]);
            text->SetText(i18n->GetCurrentLanguageStr(verdict));
            EXPECT_LE(text->preferredWidth(), text->rectTransform()->rect().width) << text->text();
        }
        for (const char* path : labels)
        {
            Engine::Text* text = Label(*panel, path);
            ASSERT_NE(text, nullptr) << path;
            // An empty text would pass the width check below without proving anything, so it fails
            // here.
            EXPECT_FALSE(text->text().empty()) << path;
            EXPECT_LE(text->preferredWidth(), text->rectTransform()->rect().width) << path << ": " << text->text();
        }
    }
}

TEST_F(SucceedScreenshotTest, SuccessScreenAndGiftPageInFourLanguages)
{
    const std::pair<AllLanguage, const char*> languages[] = {{AllLanguage::English, "english"},
                                                             {AllLanguage::German, "german"},
                                                             {AllLanguage::Russian, "russian"},
                                                             {AllLanguage::Thai, "thai"}};
    for (const auto& [language, name] : languages)
    {
        Lumo::I18NMgr::S()->ChangeLanguage(language);
        SucceedPanel* panel = Open();
        ASSERT_NE(panel, nullptr);
        // The loop ends by closing the panel, after which the raw pointer must not be used. The
        // Ref turns false once the panel is gone, and the last wait tests for that.
        Engine::Ref<SucceedPanel> screen(panel);
        // The next button becomes interactable only some steps after the panel has opened, so the
        // first picture waits for it.
        ASSERT_TRUE(StepUntil(
            [&] {
                return screen->transform()
                    ->Find("Content/+Next")
                    ->gameObject()
                    ->GetComponent<MyButton>()
                    ->interactable();
            },
            300));
        Shot(std::string("success-") + name);
        // Nothing is tapped between the two pictures: the gift page comes up by itself as the
        // steps pass, and its collect button marks the moment it is ready.
        ASSERT_TRUE(StepUntil([&] { return screen->rewardPage()->collect->interactable(); }, 600));
        Step(10);
        Shot(std::string("success-gift-") + name);
        screen->CloseSelfPanel();
        // The old panel must be gone before the next round, or Find inside Open could return it in
        // place of the new one.
        ASSERT_TRUE(StepUntil([&] { return !screen; }, 10));
    }
}

} // namespace
