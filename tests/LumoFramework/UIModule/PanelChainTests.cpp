// The panel chain: a stack of panels where only the top is shown, over the UI manager's open and close.
#include "Engine/Core/Debug.h"
#include "LumoFramework/Scripts/Framework/UIModule/PanelChain.h"
#include "UIPanelTest.h"

#include <optional>

using Lumo::PanelChain;

namespace UIPanelTests
{
namespace
{

// Opens and closes two test panels through a chain and checks each step against the UI manager,
// which holds the real panels. A panel arrives some time after Open, so Settle separates a request
// from its result; the tests that leave it out check what happens in between. The chain's own
// count changes without waiting. The empty enum stands for any project's panel enum, to show that
// Open takes one as well as an int.
enum class TestUI : int
{
};

class PanelChainTest : public UIPanelTest
{
protected:
    static int IdA() { return PanelA::UIInfoConfig().hashID(); }
    static int IdB() { return PanelB::UIInfoConfig().hashID(); }

    // Open and in front of the panels it hides, or parked behind.
    template <class T>
    static bool IsShown()
    {
        // A panel that is not open gives null and so false here and in IsHiddenButOpen: the two
        // are not opposites, and a closed panel fails both.
        T* panel = Mgr().FindPanel<T>();
        return panel && panel->customVisibleFlag() && panel->gameObject()->layer() == 5;
    }
    template <class T>
    static bool IsHiddenButOpen()
    {
        T* panel = Mgr().FindPanel<T>();
        return panel && !panel->customVisibleFlag() && panel->gameObject()->layer() == 10;
    }

    PanelChain m_Chain;
};

TEST_F(PanelChainTest, OpeningHidesTheTopAndClosingTheTopShowsTheOneBelow)
{
    EXPECT_EQ(m_Chain.panelCount(), 0);
    // Closing on an empty chain has to be harmless and leave nothing behind for the Open that
    // follows.
    m_Chain.CloseTopPanel();
    // The enum has int as its fixed underlying type, so any id is a valid value though no
    // enumerator is named.
    m_Chain.Open(static_cast<TestUI>(IdA()), nullptr, Engine::Args(1));
    Settle();
    EXPECT_EQ(m_Chain.panelCount(), 1);
    EXPECT_TRUE(IsShown<PanelA>());
    EXPECT_EQ(Mgr().FindPanel<PanelA>()->lastArgs.Get<int>(0), 1);

    m_Chain.Open(IdB(), nullptr, Engine::Args(2));
    Settle();
    EXPECT_EQ(m_Chain.panelCount(), 2);
    EXPECT_TRUE(IsHiddenButOpen<PanelA>());
    EXPECT_TRUE(IsShown<PanelB>());
    EXPECT_EQ(Mgr().FindPanel<PanelB>()->lastArgs.Get<int>(0), 2);

    m_Chain.CloseTopPanel();
    Settle();
    EXPECT_EQ(m_Chain.panelCount(), 1);
    EXPECT_EQ(Mgr().FindPanel<PanelB>(), nullptr);
    EXPECT_TRUE(IsShown<PanelA>());
    // Still one open: the panel below was shown again, not opened a second time.
    EXPECT_EQ(Mgr().FindPanel<PanelA>()->opens, 1);

    m_Chain.CloseTopPanel();
    Settle();
    EXPECT_EQ(m_Chain.panelCount(), 0);
    EXPECT_TRUE(Mgr().activePanelInfoList().empty());
}

TEST_F(PanelChainTest, ClosingTheTopBeforeItsPanelArrivesLeavesTheLatePanelOpen)
{
    m_Chain.Open(IdA(), nullptr, {});
    // The element has no panel yet, so there is nothing to close, and the pending request is not
    // cancelled. The panel then arrives and stays open outside the chain.
    m_Chain.CloseTopPanel();
    EXPECT_EQ(m_Chain.panelCount(), 0);
    Settle();
    EXPECT_TRUE(IsShown<PanelA>());
}

TEST_F(PanelChainTest, ChainGoneBeforeThePanelArrives)
{
    std::optional<PanelChain> chain(std::in_place);
    chain->Open(IdA(), nullptr, {});
    // The chain is destroyed while its request is pending; the optional makes that possible in
    // mid-test. The delivery must not depend on the chain being alive.
    chain.reset();
    Settle();
    EXPECT_TRUE(IsShown<PanelA>());
}

// The manager's visible flag starts true, so a panel delivered after its element was hidden still shows.
TEST_F(PanelChainTest, ElementHiddenBeforeDeliveryShowsWhenItsPanelArrives)
{
    m_Chain.Open(IdA(), nullptr, {});
    // With no Settle between the two, the first element is hidden while it has no panel. In the
    // first test the panel had arrived by then and was parked.
    m_Chain.Open(IdB(), nullptr, {});
    Settle();
    EXPECT_TRUE(IsShown<PanelA>());
    EXPECT_TRUE(IsShown<PanelB>());

    m_Chain.CloseTopPanel();
    Settle();
    EXPECT_EQ(Mgr().FindPanel<PanelB>(), nullptr);
    EXPECT_TRUE(IsShown<PanelA>());
}

TEST_F(PanelChainTest, DependantSitsAboveItsMasterAndClosesOnlyItsOwnRequest)
{
    Mgr().OpenPanel<PanelA>();
    Settle();
    PanelA* master = Mgr().FindPanel<PanelA>();
    ASSERT_NE(master, nullptr);

    m_Chain.Open(IdB(), master, Engine::Args(3));
    Settle();
    EXPECT_TRUE(IsShown<PanelB>());
    // The dependant's key is one above its master's, which draws it directly in front.
    EXPECT_EQ(KeyOf<PanelB>(), KeyOf<PanelA>() + 1);
    EXPECT_EQ(Mgr().FindPanel<PanelB>()->lastArgs.Get<int>(0), 3);

    m_Chain.CloseTopPanel();
    Settle();
    EXPECT_EQ(Mgr().FindPanel<PanelB>(), nullptr);
    // The same pointer shows that the master was left alone, not closed and opened again.
    EXPECT_EQ(Mgr().FindPanel<PanelA>(), master);
}

TEST_F(PanelChainTest, ElementWhoseMasterClosedClosesNothing)
{
    Mgr().OpenPanel<PanelA>();
    Settle();
    m_Chain.Open(IdB(), Mgr().FindPanel<PanelA>(), {});
    Settle();
    // Closing the master takes the dependant with it, so the list is empty after one call. The
    // chain still counts its element.
    Mgr().ClosePanel<PanelA>();
    Settle();
    EXPECT_TRUE(Mgr().activePanelInfoList().empty());
    Engine::Debug::Capture capture;
    // The stale element is dropped without an error, though its panel is already gone.
    m_Chain.CloseTopPanel();
    EXPECT_EQ(m_Chain.panelCount(), 0);
    EXPECT_EQ(capture.Count(Engine::LogType::Error), 0);
}

TEST_F(PanelChainTest, CloseRootPanelClosesItThroughTheManager)
{
    m_Chain.CloseRootPanel();
    Mgr().OpenPanel<PanelA>();
    Settle();
    // The manager opened this panel, so it is not on the chain's stack; the chain merely remembers
    // it as its root.
    m_Chain.SetRootPanel(Mgr().FindPanel<PanelA>());
    EXPECT_EQ(m_Chain.rootPanel(), Mgr().FindPanel<PanelA>());
    m_Chain.CloseRootPanel();
    Settle();
    EXPECT_EQ(Mgr().FindPanel<PanelA>(), nullptr);
    EXPECT_EQ(m_Chain.rootPanel(), nullptr);
}

} // namespace
} // namespace UIPanelTests
