// The home screen and the settings dialogs as a player sees them at 1080x1920: every label fits its box in every
// language, and offscreen shots in a few languages (a long Latin one, Cyrillic, Thai) for review.
#include "Engine/Core/PlayerPrefs.h"
#include "Engine/Core/Screen.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/SdlRenderer.h"
#include "GameScripts/AppStartFixture.h"
#include "GameScripts/Data/SaveData.h"
#include "GameScripts/Helper/PanelHelper.h"
#include "GameScripts/UIModule/UIPanels/Dialog/LanguagePanel/LanguagePanel.h"
#include "GameScripts/UIModule/UIPanels/Dialog/SettingsPanel/SettingsPanel.h"
#include "GameScripts/UIModule/UIPanels/Main/HomePanel/HomePanel.h"
#include "GameScripts/UIModule/UIPanels/TextFit.h"
#include "LumoFramework/Scripts/Framework/I18NModule/I18NMgr.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

using TextFit::Overflowing;

using MainGame::HomePanel;

// Runs the real start-up with stored progress up to the home screen, then works on the live panels
// looked up through UIMgr. One test measures labels and the other draws pictures, and both switch
// the language while a panel is open, so its texts must change in place. The lookups return null
// until a panel exists, so each dialog goes through OpenDialog before it is used. The language
// chosen last carries over to the next dialog.
class HomeScreensLookTest : public AppStartTest
{
protected:
    void SetUp() override
    {
        AppStartTest::SetUp();
        Engine::Screen::SetSize(1080, 1920);
        StartStore();
        // Four digits make the level label on Play long, a harder case for the fit check than a
        // one-digit level.
        SaveData::SetGameLevel(1234);
        Engine::World::Reset();
        // A player who has answered the consent form: the settings show their longest layout.
        Engine::PlayerPrefs::SetInt("ump_pop_select", 1);
        StartApp();
        ASSERT_TRUE(StepUntil([] { return Home() && Home()->entered(); }));
        // entered() turns true when the screen's own fade ends. Play fades in over the next 0.4 s,
        // 24 frames at 60 a second, so 30 frames cover it.
        Step(30);
    }
    void TearDown() override
    {
        Engine::Render::Graphics::SetRenderer(nullptr);
        AppStartTest::TearDown();
    }

    static HomePanel* Home() { return Lumo::UIMgr::S()->FindPanel<HomePanel>(); }
    static MainGame::SettingsPanel* Settings() { return Lumo::UIMgr::S()->FindPanel<MainGame::SettingsPanel>(); }
    static MainGame::LanguagePanel* Languages() { return Lumo::UIMgr::S()->FindPanel<MainGame::LanguagePanel>(); }
    // Opens a dialog and waits out its pop-in.
    template <class Open, class Find>
    static void OpenDialog(Open open, Find find)
    {
        open();
        ASSERT_TRUE(StepUntil([&] { return find() && find()->hasOpen(); }, 120));
        Step(30);
    }
    static void ForEachLanguage(const std::function<void(Lumo::AllLanguage)>& check)
    {
        // Language values run from 1 to kLanguageCount inclusive, and the last one stays selected
        // after the loop.
        for (int lan = 1; lan <= Lumo::kLanguageCount; ++lan)
        {
            Lumo::I18NMgr::S()->ChangeLanguage(static_cast<Lumo::AllLanguage>(lan));
            Step(1);
            check(static_cast<Lumo::AllLanguage>(lan));
        }
    }

    // Draws one frame and writes it to the test's temporary folder.
    void Shoot(const std::string& name)
    {
        // Created at the first shot and kept, so the nine shots of ShotsInFourLanguages share one
        // renderer.
        if (!m_Renderer)
            m_Renderer = Engine::Render::SdlRenderer::CreateOffscreen(1080, 1920);
        ASSERT_TRUE(m_Renderer);
        Engine::Render::Graphics::SetRenderer(m_Renderer.get());
        Frame(1.0f / 60.0f);
        // Graphics holds a plain pointer, so the renderer is attached for a single frame; its
        // picture can still be read after it is detached.
        Engine::Render::Graphics::SetRenderer(nullptr);
        EXPECT_TRUE(m_Renderer->ReadPixels().SavePng(testing::TempDir() + name));
    }

    std::unique_ptr<Engine::Render::SdlRenderer> m_Renderer;
};

TEST_F(HomeScreensLookTest, EveryLabelFitsInEveryLanguage)
{
    auto check = [](Lumo::AbstractPanel& panel)
    {
        // The returned check keeps a reference to the panel itself, so the panel must stay open
        // until ForEachLanguage is done.
        return [&panel](Lumo::AllLanguage lan)
        {
            // ADD_FAILURE does not stop the test, so one run lists the overflowing labels of all
            // languages.
            for (const std::string& label : Overflowing(panel))
                ADD_FAILURE() << panel.gameObject()->name() << " in " << Lumo::EnumName(lan) << ": " << label;
        };
    };
    ForEachLanguage(check(*Home()));
    // 1 is the origin that the Settings button of the home screen passes too.
    OpenDialog([] { PanelHelper::OpenSettings(1); }, Settings);
    ForEachLanguage(check(*Settings()));
    OpenDialog([] { Lumo::UIMgr::S()->OpenPanel<MainGame::LanguagePanel>(Engine::Args(1)); }, Languages);
    ForEachLanguage(check(*Languages()));
}

TEST_F(HomeScreensLookTest, ShotsInFourLanguages)
{
    for (Lumo::AllLanguage lan :
         {Lumo::AllLanguage::English, Lumo::AllLanguage::German, Lumo::AllLanguage::Russian, Lumo::AllLanguage::Thai})
    {
        Lumo::I18NMgr::S()->ChangeLanguage(lan);
        Step(2);
        Shoot("home-" + Lumo::EnumName(lan) + ".png");
    }
    OpenDialog([] { PanelHelper::OpenSettings(1); }, Settings);
    for (Lumo::AllLanguage lan :
         {Lumo::AllLanguage::English, Lumo::AllLanguage::German, Lumo::AllLanguage::Russian, Lumo::AllLanguage::Thai})
    {
        Lumo::I18NMgr::S()->ChangeLanguage(lan);
        Step(2);
        Shoot("home-settings-" + Lumo::EnumName(lan) + ".png");
    }
    // Closing takes some frames; waiting for the panel to go keeps it out of the language dialog's
    // picture.
    Settings()->CloseSelfPanel();
    ASSERT_TRUE(StepUntil([] { return !Settings(); }, 60));
    OpenDialog([] { Lumo::UIMgr::S()->OpenPanel<MainGame::LanguagePanel>(Engine::Args(1)); }, Languages);
    // The loop above ended on Thai and nothing has changed the language since, hence the fixed
    // name.
    Shoot("home-language-Thai.png");
}

} // namespace
