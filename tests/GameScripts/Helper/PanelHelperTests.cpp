// Toasts and the spinner on the effect panel of the built package: the panel opens on first use, the toast's
// timings and box size, a toast cut off by the next one, the spinner's switch, and the shortcuts by panel name.
#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Reflection/EngineComponents.h"
#include "Engine/Resources/Resources.h"
#include "GameScripts/GameServicesFixture.h"
#include "GameScripts/Helper/PanelHelper.h"
#include "GameScripts/UIModule/Components/Effect/EffectPanel.h"
#include "GameScripts/UIModule/GameComponents.h"
#include "LumoFramework/Scripts/Framework/I18NModule/I18NComponents.h"
#include "LumoFramework/Scripts/Framework/ResModule/ResMgr.h"
#include "LumoFramework/Scripts/Framework/UIModule/UIModuleComponents.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

namespace
{

class PanelHelperTest : public GameServicesTest
{
protected:
    void SetUp() override
    {
        GameServicesTest::SetUp();
        Engine::RegisterEngineComponents();
        Lumo::RegisterI18NComponents();
        Lumo::RegisterUIModuleComponents();
        MainGame::RegisterGameComponents();
        StartStore();
        Lumo::ResMgr::S()->Init();
        Lumo::UIMgr::S();
    }

    // Frames until every asynchronous load has come back (files are read on a worker thread), then two more for
    // the sort pass that shows what arrived.
    static void Settle()
    {
        for (int i = 0; i < 400; ++i)
        {
            Frame();
            Lumo::ResMgr* res = Lumo::ResMgr::S();
            if (Engine::Resources::pendingCount() == 0 && res->currentCoroutineCount() == 0 &&
                res->waitingTaskCount() == 0)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        Frame(2);
    }
    static void Frame(int count = 1)
    {
        for (int i = 0; i < count; ++i)
            GameServicesTest::Frame();
    }
    static void Seconds(float seconds) { Frame(static_cast<int>(seconds * 60.0f + 0.5f)); }

    static EffectPanel* Panel() { return Lumo::UIMgr::S()->FindPanel<EffectPanel>(); }
    static GameMessage* Toast() { return Panel()->Message_GameMessage.Get(); }
    static bool BoxShown() { return Toast()->content->gameObject()->activeSelf(); }
    static float Alpha() { return Toast()->canvas->alpha(); }
    static bool SpinnerShown() { return Panel()->Loading->gameObject()->activeSelf(); }

    // Frames until the effect panel has opened, in real time as the template is read on a worker.
    static void UntilPanel()
    {
        for (int i = 0; i < 400 && !Panel(); ++i)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            Frame();
        }
        ASSERT_NE(Panel(), nullptr);
    }

    // An open effect panel with nothing on it.
    static void OpenPanel()
    {
        PanelHelper::HideLoading();
        Settle();
        ASSERT_NE(Panel(), nullptr);
    }
};

TEST_F(PanelHelperTest, HideLoadingOpensAnEmptyPanelOnTheTopLayer)
{
    PanelHelper::RemoveEffect(); // no panel yet: nothing happens
    EXPECT_EQ(Panel(), nullptr);
    PanelHelper::HideLoading();
    EXPECT_EQ(Panel(), nullptr); // still loading
    Settle();
    ASSERT_NE(Panel(), nullptr);
    EXPECT_FALSE(SpinnerShown());
    EXPECT_FALSE(BoxShown());
    EXPECT_GE(Lumo::UIMgr::S()->activePanelInfoList().back()->sortIndex(), 10000000);
}

TEST_F(PanelHelperTest, OneHideLoadingHidesTheSpinnerWhateverTheShows)
{
    PanelHelper::ShowLoading();
    PanelHelper::ShowLoading(); // queued on the same opening
    Settle();
    EXPECT_TRUE(SpinnerShown());
    PanelHelper::ShowLoading();
    PanelHelper::HideLoading();
    EXPECT_FALSE(SpinnerShown());
}

TEST_F(PanelHelperTest, AToastFadesInStaysAndFadesOutInThreePointThreeSeconds)
{
    PanelHelper::ShowMessage("Hello", 2.5f);
    UntilPanel(); // the first toast waits for the panel and starts as it opens
    EXPECT_TRUE(BoxShown());
    EXPECT_EQ(Toast()->message->text(), "Hello");
    Seconds(0.4f);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    Seconds(2.5f);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    Seconds(0.2f);
    EXPECT_GT(Alpha(), 0.0f);
    EXPECT_LT(Alpha(), 1.0f);
    EXPECT_TRUE(BoxShown());
    Seconds(0.25f);
    EXPECT_FALSE(BoxShown());
    EXPECT_FALSE(Toast()->isShowing());
}

TEST_F(PanelHelperTest, ALaterToastStartsInTheSameFrame)
{
    OpenPanel();
    PanelHelper::ShowMessage("Now", 2.5f);
    EXPECT_TRUE(BoxShown());
    EXPECT_EQ(Toast()->message->text(), "Now");
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
}

TEST_F(PanelHelperTest, ASecondToastCutsOffTheFirstAndFadesInFromWhereItWas)
{
    OpenPanel();
    PanelHelper::ShowMessage("First", 2.5f);
    Seconds(0.2f);
    const float halfway = Alpha();
    EXPECT_GT(halfway, 0.0f);
    EXPECT_LT(halfway, 1.0f);
    PanelHelper::ShowMessage("Second", 2.5f);
    EXPECT_FLOAT_EQ(Alpha(), halfway);
    EXPECT_EQ(Toast()->message->text(), "Second");
    Seconds(0.4f);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);

    // One second into a shown toast the next one replaces it: no fade-out, a full 2.5 s of its own.
    Seconds(0.6f);
    PanelHelper::ShowMessage("Third", 2.5f);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    Seconds(2.5f); // past the moment the cut-off toast would have faded out
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    EXPECT_EQ(Toast()->message->text(), "Third");
    Seconds(0.85f);
    EXPECT_FALSE(BoxShown());
}

TEST_F(PanelHelperTest, TheBoxFitsAShortTextAndWrapsALongOne)
{
    OpenPanel();
    PanelHelper::ShowMessage("Locked", 2.5f);
    const float word = Toast()->message->preferredWidth();
    EXPECT_FLOAT_EQ(Toast()->content->sizeDelta().x, word + 60);
    EXPECT_FLOAT_EQ(Toast()->content->sizeDelta().y, std::max(Toast()->message->preferredHeight() + 60, 100.0f));

    const std::string longText = "No more matches are left on the board, so the last two tiles are moved for you "
                                 "to finish the level with one more match";
    PanelHelper::ShowMessage(longText, 2.5f);
    const float wrapped = Toast()->message->preferredHeight();
    EXPECT_FLOAT_EQ(Toast()->messageRt->sizeDelta().x, 870);
    EXPECT_FLOAT_EQ(Toast()->content->sizeDelta().x, 930);
    EXPECT_GT(wrapped, 100);
    EXPECT_FLOAT_EQ(Toast()->content->sizeDelta().y, wrapped + 60);
}

TEST_F(PanelHelperTest, HideMessageHidesTheBoxAndTheToastRunsOutUnseen)
{
    OpenPanel();
    PanelHelper::ShowMessage("Gone", 2.5f);
    Seconds(1.0f);
    PanelHelper::RemoveEffect();
    EXPECT_FALSE(BoxShown());
    EXPECT_TRUE(Toast()->isShowing());
    Seconds(2.4f);
    EXPECT_FALSE(Toast()->isShowing());
    EXPECT_FALSE(BoxShown());
}

TEST_F(PanelHelperTest, TheShortcutsOpenTheHomeAndSettingsScreensByName)
{
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[] { PanelHelper::ShowHomePanel(true); }, "HomePanel"},
        {[] { PanelHelper::OpenSettings(2); }, "SettingsPanel"},
        {[] { PanelHelper::OpenSettings(1, 2); }, "SettingsPanel"},
    };
    for (const auto& [open, name] : cases)
    {
        // This build's package may not hold the screen: the request names its template either way.
        Engine::Debug::Capture log;
        open();
        Settle();
        const int uiID = Lumo::UIInfoConfigAttribute::StringHash(name);
        EXPECT_TRUE(Lumo::UIMgr::S()->FindPanel(uiID) || log.Contains(std::string("Path:") + name)) << name;
        Lumo::UIMgr::S()->ClosePanelAsUIID(uiID);
        Settle();
    }
}

} // namespace
