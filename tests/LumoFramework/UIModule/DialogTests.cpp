// The dialog queue and dependent panels: one queued dialog on screen at a time, the shared mask one step behind
// the front dialog, and dependants closing with their masters.
#include "Engine/Core/Debug.h"
#include "UIPanelTest.h"

using Lumo::AbstractPanel;
using Lumo::UIMgr;

namespace UIPanelTests
{
namespace
{

class DialogTest : public UIPanelTest
{
protected:
    // Being found is not enough: the panel must also be active, on layer 5 and opened at least
    // once. A null from FindPanel gives false, so the check can be used for a panel that does not
    // exist.
    template <class T>
    static bool IsShown()
    {
        T* panel = Mgr().FindPanel<T>();
        return panel && panel->gameObject()->activeSelf() && panel->gameObject()->layer() == 5 && panel->opens > 0;
    }
};

TEST_F(DialogTest, QueuedDialogsShowOneAtATime)
{
    Mgr().OpenDialogPanel<DialogA>();
    // A request that has to wait returns null, because its panel is not created until its turn
    // comes. B and C are the two waiting below.
    EXPECT_EQ(Mgr().OpenDialogPanel<DialogB>(), nullptr);
    Mgr().OpenDialogPanel<DialogC>();
    Settle();
    EXPECT_TRUE(IsShown<DialogA>());
    EXPECT_EQ(Mgr().FindPanel<DialogB>(), nullptr);
    EXPECT_EQ(Mgr().waitingDialogCount(), 2);

    // Closing the shown dialog starts the next one in order of request: first B, then C.
    Mgr().ClosePanel<DialogA>();
    Settle();
    EXPECT_TRUE(IsShown<DialogB>());
    EXPECT_EQ(Mgr().FindPanel<DialogA>(), nullptr);

    Mgr().ClosePanel<DialogB>();
    Settle();
    EXPECT_TRUE(IsShown<DialogC>());
    Mgr().ClosePanel<DialogC>();
    Settle();
    EXPECT_FALSE(Mgr().isShowingDialog());
    EXPECT_EQ(Mgr().waitingDialogCount(), 0);
    // With the queue empty the shared mask has to be gone as well, since it would count as an
    // active panel.
    EXPECT_TRUE(Mgr().activePanelInfoList().empty());
}

TEST_F(DialogTest, DuplicateWaitingRequestIsDroppedButTheShownOneMayQueueAgain)
{
    Mgr().OpenDialogPanel<DialogB>();
    Settle();
    Mgr().OpenDialogPanel<DialogA>();
    // A is already waiting, so this request is dropped and the count stays at 1.
    EXPECT_EQ(Mgr().OpenDialogPanel<DialogA>(), nullptr);
    EXPECT_EQ(Mgr().waitingDialogCount(), 1);

    // B is on screen and no longer waiting, so it may queue again behind A. The count becomes 2,
    // and B returns once A closes.
    Mgr().OpenDialogPanel<DialogB>();
    EXPECT_EQ(Mgr().waitingDialogCount(), 2);
    Mgr().ClosePanel<DialogB>();
    Settle();
    EXPECT_TRUE(IsShown<DialogA>());
    Mgr().ClosePanel<DialogA>();
    Settle();
    EXPECT_TRUE(IsShown<DialogB>());
}

TEST_F(DialogTest, OpenActionGetsTheDialogAndArguments)
{
    AbstractPanel* seen = nullptr;
    Mgr().OpenDialogPanel<DialogA>(
        UIMgr::DialogShowType::Normal, true, [&](AbstractPanel* p) { seen = p; }, Engine::Args(120, 340));
    Settle();
    DialogA* dialog = Mgr().FindPanel<DialogA>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(seen, dialog);
    // Index 1 is the second argument, 340, so the arguments survive the wait for loading in their
    // order.
    EXPECT_EQ(dialog->lastArgs.Get<int>(1), 340);
}

TEST_F(DialogTest, ShowNewOpensOutsideTheQueue)
{
    Mgr().OpenDialogPanel<DialogA>();
    Settle();
    Mgr().OpenDialogPanel<DialogB>();
    Mgr().OpenDialogPanel<DialogC>(UIMgr::DialogShowType::ShowNew, false, nullptr);
    Settle();
    EXPECT_TRUE(IsShown<DialogC>());
    Mgr().ClosePanel<DialogC>();
    Settle();
    // Closing C must not advance the queue: A still holds it, so B goes on waiting.
    EXPECT_EQ(Mgr().FindPanel<DialogB>(), nullptr);
    EXPECT_TRUE(IsShown<DialogA>());
}

TEST_F(DialogTest, MaskSitsJustBehindTheFrontDialogAndClosesWithIt)
{
    Mgr().OpenPanel<PanelA>();
    Mgr().OpenDialogPanel<DialogA>();
    Settle();
    // The mask takes the key directly below its dialog, 10000010 - 1. The next dialog lies 10
    // higher, at 10000020, which leaves a free key for the mask to move to.
    EXPECT_EQ(KeyOf<DialogA>(), 10000010);
    EXPECT_EQ(KeyOf<TestMask>(), 10000009);
    TestMask* mask = Mgr().FindPanel<TestMask>();
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->opens, 1);
    // The mask is UnInteractive: the panel behind it stays visible but takes no input.
    EXPECT_EQ(Mgr().activePanelInfoList().front()->m_PanelState, Lumo::ePanelState::OnlyVisible);

    // A second dialog opened outside the queue takes the mask behind itself, and gives it back on close.
    Mgr().OpenDialogPanel<DialogB>(UIMgr::DialogShowType::ShowNew, false, nullptr);
    Settle();
    EXPECT_EQ(KeyOf<DialogB>(), 10000020);
    EXPECT_EQ(KeyOf<TestMask>(), 10000019);
    // The same mask object is moved, not replaced, and each move counts as another open: 1 at
    // first, 2 behind B, 3 when it returns to A.
    EXPECT_EQ(mask->opens, 2);
    Mgr().ClosePanel<DialogB>();
    // Read before Settle: the mask's key is back behind A as soon as ClosePanel returns.
    EXPECT_EQ(KeyOf<TestMask>(), 10000009);
    Settle();
    EXPECT_EQ(mask->opens, 3);

    // The manager forgets the mask during the close, but its object lives until the next frame.
    // The reference turns false once the object is destroyed, and only PanelA remains.
    Engine::Ref<TestMask> alive = mask;
    Mgr().ClosePanel<DialogA>();
    EXPECT_EQ(Mgr().FindPanel<TestMask>(), nullptr);
    Frame();
    EXPECT_FALSE(alive);
    EXPECT_EQ(Mgr().activePanelInfoList().size(), 1u);
}

TEST_F(DialogTest, DependantThatClosesItselfEndsOnlyItsOwnRequests)
{
    Mgr().OpenDialogPanel<DialogA>();
    Settle();
    TestMask* mask = Mgr().FindPanel<TestMask>();
    ASSERT_NE(mask, nullptr);
    mask->CloseSelfPanel();
    EXPECT_EQ(Mgr().FindPanel<TestMask>(), nullptr);
    EXPECT_NE(Mgr().FindPanel<DialogA>(), nullptr);
}

TEST_F(DialogTest, CloseDependPanelEndsTheMastersRequest)
{
    Mgr().OpenDialogPanel<DialogA>();
    Settle();
    DialogA* dialog = Mgr().FindPanel<DialogA>();
    // The same outcome as in the test above, but started by the master: only the mask goes and the
    // dialog stays open.
    dialog->CloseDependPanel<TestMask>();
    EXPECT_EQ(Mgr().FindPanel<TestMask>(), nullptr);
    EXPECT_NE(Mgr().FindPanel<DialogA>(), nullptr);
}

TEST_F(DialogTest, DependantOfAMasterThatIsNotOpen)
{
    Engine::Debug::Capture capture;
    // No open panel has the id 999, so nothing may be opened for it, whether the dependant is
    // named by hash or by type.
    Mgr().OpenDependPanel(999, TestMask::UIInfoConfig().hashID(), nullptr);
    EXPECT_TRUE(capture.Contains(Engine::LogType::Error, "OpenDependPanel Not Find PanelID:999"));
    Mgr().OpenDependPanel<TestMask>(999, nullptr, -1);
    EXPECT_TRUE(Mgr().activePanelInfoList().empty());
}

TEST_F(DialogTest, DialogThatFailsToLoadReleasesTheQueue)
{
    Engine::Debug::Capture capture;
    Mgr().OpenDialogPanel<MissingDialog>();
    Mgr().OpenDialogPanel<DialogA>();
    Settle();
    EXPECT_TRUE(capture.Contains(Engine::LogType::Error, "Failed to Load UI Prefab:"));
    EXPECT_TRUE(IsShown<DialogA>());
    // The key is the one a first dialog gets in the mask test, so the failed request has not used
    // up a step.
    EXPECT_EQ(KeyOf<DialogA>(), 10000010);
}

// An empty registry name fails inside the open call, before the queue knows which entry shows the request.
TEST_F(DialogTest, DialogThatFailsInsideTheOpenCallReleasesTheQueueAtOnce)
{
    constexpr int kNamelessDialog = 4242;
    Lumo::UIDataTable::AddPanelData(kNamelessDialog, "", typeid(void), true, 0);
    Engine::Debug::Capture capture;
    EXPECT_EQ(Mgr().OpenDialogPanel(kNamelessDialog, Lumo::UIMgr::DialogShowType::Normal, true, nullptr), nullptr);
    EXPECT_TRUE(capture.Contains(Engine::LogType::Error, "Failed to Load UI Prefab:4242"));
    // Checked without Settle: the queue has to be free again by the time the open call returns.
    EXPECT_FALSE(Mgr().isShowingDialog());
    EXPECT_TRUE(Mgr().activePanelInfoList().empty());

    Mgr().OpenDialogPanel<DialogA>();
    // True straight after the call, before the panel has settled, so a dialog holds the queue from
    // its request on.
    EXPECT_TRUE(Mgr().isShowingDialog());
    Settle();
    EXPECT_TRUE(IsShown<DialogA>());
}

TEST_F(DialogTest, DialogDestroyedFromOutsideReleasesTheQueue)
{
    Mgr().OpenDialogPanel<DialogA>();
    Mgr().OpenDialogPanel<DialogB>();
    Settle();
    DialogA* dialog = Mgr().FindPanel<DialogA>();
    ASSERT_NE(dialog, nullptr);
    // Destroying the object bypasses ClosePanel, so the queue has to notice the loss by itself
    // before B can show.
    Engine::Object::Destroy(dialog->gameObject());
    Settle();
    EXPECT_TRUE(IsShown<DialogB>());
    // The destroyed dialog's mask went with it; the new dialog brought its own.
    EXPECT_EQ(KeyOf<TestMask>(), KeyOf<DialogB>() - 1);
}

TEST_F(DialogTest, ClearAllDialogsLetsTheNextOneShowAtOnce)
{
    Mgr().OpenDialogPanel<DialogA>();
    Mgr().OpenDialogPanel<DialogB>();
    Settle();
    // The clear empties the queue but closes nothing: A stays on screen, and C opens next to it
    // without waiting.
    Mgr().ClearAllDialogPanel();
    Mgr().OpenDialogPanel<DialogC>();
    Settle();
    EXPECT_TRUE(IsShown<DialogC>());
    EXPECT_NE(Mgr().FindPanel<DialogA>(), nullptr);
    // Closing the dialog shown before the clear starts nothing.
    Mgr().ClosePanel<DialogA>();
    // C now holds the queue, so B has to wait. If closing A had released the queue, B would be
    // shown here.
    Mgr().OpenDialogPanel<DialogB>();
    Settle();
    EXPECT_EQ(Mgr().FindPanel<DialogB>(), nullptr);
}

} // namespace
} // namespace UIPanelTests
