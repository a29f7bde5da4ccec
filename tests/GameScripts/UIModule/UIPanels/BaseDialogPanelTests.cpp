// The dialog base on a real dialog of the built package (the settings dialog over the home screen): the mask
// sorted below it for as long as it is open, the pop-in and the animated close with their dropped requests, the
// close without animation, and the one committing tap.
#include "Engine/Core/Screen.h"
#include "Engine/Core/Time.h"
#include "GameScripts/AppStartFixture.h"
#include "GameScripts/Data/SaveData.h"
#include "GameScripts/Helper/PanelHelper.h"
#include "GameScripts/UIModule/UIPanels/Dialog/MaskPanel/MaskPanel.h"
#include "GameScripts/UIModule/UIPanels/Dialog/SettingsPanel/SettingsPanel.h"
#include "GameScripts/UIModule/UIPanels/Main/HomePanel/HomePanel.h"

#include <gtest/gtest.h>

namespace
{

using MainGame::BaseDialogPanel;
using MainGame::MaskPanel;
using MainGame::SettingsPanel;

class BaseDialogPanelTest : public AppStartTest
{
protected:
    void SetUp() override
    {
        AppStartTest::SetUp();
        Engine::Screen::SetSize(1080, 1920);
        StartStore();
        SaveData::SetGameLevel(2);
        Engine::World::Reset();
        StartApp();
        ASSERT_TRUE(StepUntil([] { return Find<MainGame::HomePanel>() && Find<MainGame::HomePanel>()->hasOpen(); }));
    }

    template <class T>
    static T* Find()
    {
        return Lumo::UIMgr::S()->FindPanel<T>();
    }
    static SettingsPanel* Dialog() { return Find<SettingsPanel>(); }
    static float Scale() { return Dialog()->animRoot->localScale().x; }

    // Opens the dialog and steps to the frame in which it has opened.
    static void Open()
    {
        PanelHelper::OpenSettings(1);
        ASSERT_TRUE(StepUntil([] { return Dialog() && Dialog()->hasOpen(); }, 600, 1.0f / 600.0f));
    }
    static void Seconds(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }
};

TEST_F(BaseDialogPanelTest, OpensOverItsMaskPopsInAndDropsACloseDuringThePopIn)
{
    Open();
    ASSERT_TRUE(Dialog()->animRoot);
    EXPECT_TRUE(Dialog()->isAnim());
    EXPECT_LT(Scale(), 0.6f);
    // The mask's template loads on a worker: it comes a few frames later, within the pop-in.
    ASSERT_TRUE(StepUntil([] { return Find<MaskPanel>() && Find<MaskPanel>()->hasOpen(); }, 10));
    MaskPanel* mask = Find<MaskPanel>();
    EXPECT_TRUE(Dialog()->isAnim());
    Step(2);
    EXPECT_LT(mask->sortOrder(), Dialog()->sortOrder());
    EXPECT_GT(mask->sortOrder(), Find<MainGame::HomePanel>()->sortOrder());

    Dialog()->CloseSelfPanel();
    Seconds(BaseDialogPanel::kPopSeconds + 0.05f);
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_FALSE(Dialog()->isAnim());
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_NE(Find<MaskPanel>(), nullptr);
}

TEST_F(BaseDialogPanelTest, ClosesOnceAfterItsScaleOutAndTakesItsMaskWithIt)
{
    Open();
    Seconds(BaseDialogPanel::kPopSeconds + 0.05f);
    int hookRuns = 0;
    Dialog()->AddAnimStartCloseAction([&hookRuns] { ++hookRuns; });
    Dialog()->CloseSelfPanel();
    Step(6);
    const float midway = Scale();
    EXPECT_LT(midway, 1.0f);
    // A second request neither restarts the scale-out nor runs the hook again.
    Dialog()->CloseSelfPanel();
    Step(1);
    EXPECT_LT(Scale(), midway);
    EXPECT_EQ(hookRuns, 1);

    ASSERT_TRUE(StepUntil([] { return Dialog() == nullptr; }, 30));
    EXPECT_EQ(Find<MaskPanel>(), nullptr);

    // A new open builds a new dialog over a new mask.
    Open();
    EXPECT_TRUE(Dialog()->isAnim());
    EXPECT_TRUE(StepUntil([] { return Find<MaskPanel>() != nullptr; }, 10));
}

TEST_F(BaseDialogPanelTest, WithoutAnimationItClosesInTheSameCallWithoutTheHook)
{
    Open();
    Seconds(BaseDialogPanel::kPopSeconds + 0.05f);
    int hookRuns = 0;
    Dialog()->AddAnimStartCloseAction([&hookRuns] { ++hookRuns; });
    Dialog()->showAnim = false;
    Dialog()->CloseSelfPanel();
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_EQ(Find<MaskPanel>(), nullptr);
    EXPECT_EQ(hookRuns, 0);

    // Closed by the manager before its mask has loaded, the dialog leaves no mask behind.
    Open();
    Lumo::UIMgr::S()->ClosePanel(Dialog());
    Step(20);
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_EQ(Find<MaskPanel>(), nullptr);
}

TEST_F(BaseDialogPanelTest, OnlyTheFirstCommittingTapAfterThePopInCounts)
{
    Open();
    EXPECT_FALSE(Dialog()->TryCommit());
    Seconds(BaseDialogPanel::kPopSeconds + 0.05f);
    EXPECT_TRUE(Dialog()->TryCommit());
    EXPECT_FALSE(Dialog()->TryCommit());
}

TEST_F(BaseDialogPanelTest, TwoTapsOnCloseCloseTheDialogOnce)
{
    Open();
    Seconds(BaseDialogPanel::kPopSeconds + 0.05f);
    MyButton* close = Dialog()->transform()->Find("+Content/+Close")->gameObject()->GetComponent<MyButton>();
    ASSERT_NE(close, nullptr);
    Tap(*close);
    EXPECT_TRUE(Dialog()->committed());
    Tap(*close);
    ASSERT_TRUE(StepUntil([] { return Dialog() == nullptr; }, 30));
    EXPECT_EQ(Find<MaskPanel>(), nullptr);
    EXPECT_NE(Find<MainGame::HomePanel>(), nullptr);
}

} // namespace
