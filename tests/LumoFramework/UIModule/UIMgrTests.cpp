// Opening, finding, sorting, hiding, caching and closing panels through the manager, with the test panels.
#include "Engine/Animation/ParticleSystemRenderer.h"
#include "Engine/Core/Debug.h"
#include "Engine/Reflection/GameObjectTemplate.h"
#include "Engine/UI/GraphicRaycaster.h"
#include "LumoFramework/Scripts/Framework/App/KeyCodeTracker.h"
#include "LumoFramework/Scripts/Framework/DebugModule/Log.h"
#include "LumoFramework/Scripts/Framework/EventModule/EngineEventID.h"
#include "LumoFramework/Scripts/Framework/UIModule/FixCanvas.h"
#include "UIPanelTest.h"

using Lumo::AbstractPanel;
using Lumo::PanelType;

namespace UIPanelTests
{
namespace
{

using Strings = std::vector<std::string>;

// Opens panels through the real manager and waits for them, so that most tests can start from a
// loaded panel and look only at the behaviour they are about.
class UIMgrTest : public UIPanelTest
{
protected:
    template <class T>
    T* Open(const Engine::Args& args = {}, PanelType type = PanelType::Auto)
    {
        // The first open of a class returns null because its template is still loading, so the
        // panel is looked up after Settle. The check is not fatal: on a failed open the caller
        // still gets null.
        Mgr().OpenPanel<T>(type, nullptr, args);
        Settle();
        T* panel = Mgr().FindPanel<T>();
        EXPECT_NE(panel, nullptr);
        return panel;
    }

    // The tests read visibility from this number: 5 for a panel that is shown, 10 for one that is
    // hidden but still active.
    static int Layer(AbstractPanel* panel) { return panel->gameObject()->layer(); }
    static Engine::Vector3 Position(AbstractPanel* panel) { return panel->transform()->localPosition(); }
};

TEST_F(UIMgrTest, OpenRunsTheHooksInOrderWithTheRequestArguments)
{
    std::vector<AbstractPanel*> called;
    PanelA* returned = Mgr().OpenPanel<PanelA>(
        [&](AbstractPanel* panel)
        {
            // The callback runs after the panel is initialised and visible but before OnOpen. An
            // open action registered here is therefore still in time for this same open and runs
            // between OnPanelOpen and OnParamUpdate.
            called.push_back(panel);
            Journal().push_back("PanelA:callback");
            panel->RegisterOpenAction([] { Journal().push_back("PanelA:openAction"); });
        },
        Engine::Args(7, std::string("seven")));
    // Nothing is delivered within the call: the panel can be found only after frames have run and
    // the load has come back.
    EXPECT_EQ(returned, nullptr);
    EXPECT_EQ(Mgr().FindPanel<PanelA>(), nullptr);
    Settle();

    PanelA* panel = Mgr().FindPanel<PanelA>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(called, std::vector<AbstractPanel*>{panel});
    EXPECT_EQ(JournalOf("PanelA"), (Strings{"AutoUIInit", "OnUIInit", "Visible", "callback", "OnOpen", "OnPanelOpen",
                                            "openAction", "OnParamUpdate"}));
    EXPECT_EQ(panel->lastArgs.Get<int>(0), 7);
    EXPECT_EQ(panel->lastArgs.Get<std::string>(1), "seven");
    // Panel ids start again at 1 in the fresh world of each test.
    EXPECT_EQ(panel->panelID(), 1);
    EXPECT_EQ(panel->uiID(), PanelA::UIInfoConfig().hashID());
    // The registry name is given only for ids of 0 and up; this name hashes below 0.
    ASSERT_LT(PanelA::UIInfoConfig().hashID(), 0);
    EXPECT_EQ(panel->uiName(), "");
    EXPECT_TRUE(panel->hasOpen());
    EXPECT_EQ(Layer(panel), 5);
}

TEST_F(UIMgrTest, SecondClassOpenReturnsTheOpenPanelWithoutHooks)
{
    PanelA* panel = Open<PanelA>();
    Engine::Debug::Capture capture;
    bool called = false;
    // The panel comes straight back, but the new callback is dropped and OnPanelOpen does not run
    // again. Opening by id behaves differently, as the next test shows.
    EXPECT_EQ(Mgr().OpenPanel<PanelA>([&](AbstractPanel*) { called = true; }), panel);
    Settle();
    EXPECT_FALSE(called);
    EXPECT_EQ(panel->opens, 1);
    EXPECT_TRUE(capture.Contains("UIPanelTests.PanelA Is Opened"));
}

TEST_F(UIMgrTest, OpenByIdReKeysTheSingletonAndRunsItsHookAgain)
{
    PanelA* a = Open<PanelA>();
    Open<PanelB>();
    // Auto panels take keys in steps of 10, the first one 20, so the panel opened later has the
    // higher key and lies in front.
    EXPECT_EQ(KeyOf<PanelA>(), 20);
    EXPECT_EQ(KeyOf<PanelB>(), 30);

    const int id = PanelA::UIInfoConfig().hashID();
    // Opening by id an already open panel returns it at once, gives it the next key after PanelB's
    // 30, which brings it to the front, and runs OnPanelOpen with the new arguments.
    EXPECT_EQ(Mgr().OpenPanel(id, nullptr, Engine::Args(2)), a);
    Settle();
    EXPECT_EQ(KeyOf<PanelA>(), 40);
    EXPECT_EQ(a->opens, 2);
    EXPECT_EQ(a->lastArgs.Get<int>(0), 2);
    // FindTopPanel gives the id of the front panel, not a pointer to it.
    EXPECT_EQ(Mgr().FindTopPanel(), id);
}

TEST_F(UIMgrTest, SortKeysByLayerGiveCanvasOrdersInListOrder)
{
    // The Top panel is opened first and the Bottom panel last, so the result can come only from
    // the layers and not from the order of the calls.
    AbstractPanel* top = Open<PanelB>({}, PanelType::Top);
    AbstractPanel* a = Open<PanelA>();
    AbstractPanel* three = Open<ThreeCanvases>();
    AbstractPanel* bottom = Open<CachedPanel>({}, PanelType::Bottom);

    // Each layer counts its own keys: Top from a base of ten million, Auto from 20 and Bottom from
    // 0, so a panel of a lower layer cannot overtake one of a higher layer by being opened later.
    EXPECT_EQ(KeyOf<PanelB>(), 10000010);
    EXPECT_EQ(KeyOf<PanelA>(), 20);
    EXPECT_EQ(KeyOf<ThreeCanvases>(), 30);
    EXPECT_EQ(KeyOf<CachedPanel>(), 0);
    // Canvas orders are handed out from 0 in key order, 10 per canvas.
    EXPECT_EQ(bottom->sortOrder(), 0);
    EXPECT_EQ(a->sortOrder(), 10);
    // The panel has three canvases, which take 20, 30 and 40. Its maximum is the first free order,
    // 50, and that is where the Top panel starts.
    EXPECT_EQ(three->sortOrder(), 20);
    EXPECT_EQ(three->maxSortingOrder(), 50);
    EXPECT_EQ(top->sortOrder(), 50);
    EXPECT_EQ(Mgr().GetCurSortOrder(), 50);
    std::vector<int> orders;
    for (Engine::Canvas* canvas : three->GetComponentsInChildren<Engine::Canvas>(true))
    {
        orders.push_back(canvas->sortingOrder());
        EXPECT_TRUE(canvas->overrideSorting());
        EXPECT_EQ(canvas->worldCamera(), Mgr().uiRoot()->uiCamera());
    }
    EXPECT_EQ(orders, (std::vector<int>{20, 30, 40}));
}

TEST_F(UIMgrTest, FixedCanvasKeepsItsOrderAndTakesNoStep)
{
    Open<PanelA>();
    AbstractPanel* fixed = Open<FixedMiddle>();
    std::vector<int> orders;
    for (Engine::Canvas* canvas : fixed->GetComponentsInChildren<Engine::Canvas>(true))
        orders.push_back(canvas->sortingOrder());
    // PanelA has used order 0, so this panel starts at 10. The middle canvas keeps its own 0 and
    // uses up no step, so the third canvas gets 20 and the next free order is 30.
    EXPECT_EQ(orders, (std::vector<int>{10, 0, 20}));
    EXPECT_EQ(fixed->maxSortingOrder(), 30);
}

// A panel over a screen whose effects keep high orders of their own (a fixed canvas, a particle renderer) starts
// above them; a lower fixed order takes nothing.
TEST_F(UIMgrTest, NextPanelStartsAboveTheFixedOrdersOfThePanelBelow)
{
    AbstractPanel* fixed = Open<FixedMiddle>();
    Engine::Canvas* fixedCanvas = nullptr;
    // Finds the canvas that carries a FixCanvas component, whose order the cases below change by
    // hand.
    for (Engine::Canvas* canvas : fixed->GetComponentsInChildren<Engine::Canvas>(true))
        if (canvas->GetComponent<Lumo::FixCanvas>())
            fixedCanvas = canvas;
    ASSERT_NE(fixedCanvas, nullptr);
    auto* particles = fixed->gameObject()->AddComponent<Engine::ParticleSystemRenderer>();
    struct Case
    {
        int fixedOrder;
        int particleOrder;
        int expectedMax;
    };
    // The panel stands alone and starts at 0, so its two ordinary canvases take 0 and 10 and the
    // maximum is 20. A fixed order of 300 lifts it to 310; with 90 and 400 the higher one counts
    // and gives 410.
    for (const Case& c : {Case{0, 0, 20}, Case{300, 0, 310}, Case{90, 400, 410}})
    {
        SCOPED_TRACE(c.expectedMax);
        fixedCanvas->SetSortingOrder(c.fixedOrder);
        particles->sortingOrder = c.particleOrder;
        // Both marks are set: the manager's asks for a new sort pass, and the panel's makes it
        // look at its canvases again although its own index and order are unchanged.
        fixed->SetSortingOrderDirty();
        Mgr().SetPanelSortingOrderDirty();
        Frame(2);
        EXPECT_EQ(fixed->maxSortingOrder(), c.expectedMax);
    }
    // Opening the dialog also opens TestMask one step behind it, so the mask is the panel directly
    // above the fixed one and has to start at its maximum of 410.
    AbstractPanel* dialog = Open<DialogA>();
    AbstractPanel* mask = Mgr().FindPanel<TestMask>();
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->sortOrder(), 410);
    EXPECT_GT(dialog->sortOrder(), mask->sortOrder());
}

TEST_F(UIMgrTest, CanvasWorkRunsOnlyWhenTheOrderChangesOrIsDirty)
{
    AbstractPanel* a = Open<PanelA>();
    Engine::Canvas* canvas = a->GetComponent<Engine::Canvas>();
    // 99 is written past the panel as a marker. It survives the first call, which repeats the
    // index and order the panel already has, and is overwritten with 0 once the panel is marked
    // dirty.
    canvas->SetSortingOrder(99);
    a->SetSiblingIndexAndSortingOrder(0, 0);
    EXPECT_EQ(canvas->sortingOrder(), 99);
    a->SetSortingOrderDirty();
    a->SetSiblingIndexAndSortingOrder(0, 0);
    EXPECT_EQ(canvas->sortingOrder(), 0);
}

TEST_F(UIMgrTest, HideMaskHidesAndParksThePanelsBehindIt)
{
    AbstractPanel* a = Open<PanelA>();
    AbstractPanel* b = Open<PanelB>();
    // The position is kept before the panel is hidden, to check later that closing the cover puts
    // it back exactly.
    const Engine::Vector3 home = Position(a);
    Journal().clear();
    AbstractPanel* hide = Open<HidePanel>();

    for (AbstractPanel* behind : {a, b})
    {
        // Hidden panels keep their game object active; they are taken off the screen by the layer
        // change and by being moved away.
        EXPECT_TRUE(behind->gameObject()->activeSelf());
        EXPECT_EQ(Layer(behind), 10);
    }
    // Parking spots differ by 1000 in y, going from the front panel backwards: PanelB gets 6000
    // and PanelA, behind it, gets 7000.
    EXPECT_EQ(Position(b), Engine::Vector3(5000, 6000, 0));
    EXPECT_EQ(Position(a), Engine::Vector3(5000, 7000, 0));
    EXPECT_EQ(JournalOf("PanelA"), Strings{"Hide"});
    EXPECT_EQ(Layer(hide), 5);

    Mgr().ClosePanel(hide);
    Settle();
    EXPECT_EQ(Layer(a), 5);
    EXPECT_EQ(Position(a), home);
    // The panel hears of each change once; no open hook runs again when it comes back.
    EXPECT_EQ(JournalOf("PanelA"), (Strings{"Hide", "Visible"}));
}

TEST_F(UIMgrTest, UnInteractiveMaskKeepsPanelsVisibleWithoutInput)
{
    AbstractPanel* a = Open<PanelA>();
    Open<UnInteractivePanel>();
    EXPECT_EQ(Layer(a), 5);
    // Only the raycaster is switched off, so the panel is still drawn but takes no input.
    EXPECT_FALSE(a->GetComponent<Engine::GraphicRaycaster>()->enabled());
    // The active list runs from back to front, so its first entry is PanelA, the panel behind the
    // mask.
    EXPECT_EQ(Mgr().activePanelInfoList().front()->m_PanelState, Lumo::ePanelState::OnlyVisible);

    Mgr().ClosePanel<UnInteractivePanel>();
    Settle();
    EXPECT_TRUE(a->GetComponent<Engine::GraphicRaycaster>()->enabled());
    EXPECT_EQ(Mgr().activePanelInfoList().front()->m_PanelState, Lumo::ePanelState::Interactive);
}

TEST_F(UIMgrTest, PanelLoadedBehindAHidePanelWaitsForItToClose)
{
    // Opened as Top, the hiding panel stays in front of PanelA although PanelA is opened after it.
    AbstractPanel* hide = Open<HidePanel>({}, PanelType::Top);
    Mgr().OpenPanel<PanelA>();
    Settle();
    AbstractPanel* a = Mgr().FindPanel<PanelA>();
    ASSERT_NE(a, nullptr);
    // The panel is loaded and can be found, but it is inactive and not even its init hooks have
    // run. Code that finds a panel cannot take for granted that it has been opened.
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_TRUE(JournalOf("PanelA").empty());

    Mgr().ClosePanel(hide);
    Settle();
    // The open was only put off: as soon as the cover is gone the whole sequence runs, starting
    // with the init hooks.
    EXPECT_EQ(JournalOf("PanelA"),
              (Strings{"AutoUIInit", "OnUIInit", "Visible", "OnOpen", "OnPanelOpen", "OnParamUpdate"}));
}

TEST_F(UIMgrTest, HideAndShowByClassFollowTheVisibleFlag)
{
    PanelA* a = Open<PanelA>();
    Mgr().HidePanel<PanelA>();
    // The flag takes effect on the layer in a later sort pass, so frames have to run before the
    // layer is read.
    Settle();
    EXPECT_FALSE(a->customVisibleFlag());
    EXPECT_EQ(Layer(a), 10);
    EXPECT_EQ(Mgr().ShowPanel<PanelA>(), a);
    Settle();
    EXPECT_EQ(Layer(a), 5);
}

TEST_F(UIMgrTest, CachedPanelIsHiddenOnCloseAndReusedWithoutLoading)
{
    CachedPanel* cached = Open<CachedPanel>();
    Journal().clear();
    Mgr().ClosePanel<CachedPanel>();
    Settle();
    // Closing moves the entry from the active list to the cached list, and FindPanel does not look
    // there.
    EXPECT_EQ(Mgr().FindPanel<CachedPanel>(), nullptr);
    ASSERT_EQ(Mgr().cachedPanelList().size(), 1u);
    // A Ref turns false when its object is destroyed, so this shows that the raw pointer still
    // names a living panel.
    EXPECT_TRUE(Engine::Ref<CachedPanel>(cached));
    EXPECT_EQ(JournalOf("CachedPanel"), (Strings{"OnClose", "Hide"}));

    // Unlike a first open, this one returns the panel within the call, as there is no template to
    // wait for.
    EXPECT_EQ(Mgr().OpenPanel<CachedPanel>(), cached);
    Settle();
    EXPECT_EQ(cached->opens, 2);
    EXPECT_TRUE(Mgr().cachedPanelList().empty());
}

TEST_F(UIMgrTest, UncachedPanelIsDestroyedOnClose)
{
    // The panel is held through a Ref because a raw pointer could not be tested after the object
    // is gone.
    Engine::Ref<PanelA> a = Open<PanelA>();
    Mgr().ClosePanel(a.Get());
    // OnClose runs inside ClosePanel, but the object itself goes only with the next frame.
    EXPECT_EQ(JournalOf("PanelA").back(), "OnClose");
    Frame();
    EXPECT_FALSE(a);
    EXPECT_TRUE(Mgr().activePanelInfoList().empty());
}

// A closed entry keeps nothing for the next open of its id: a new panel id, the visible flag back on, no request.
TEST_F(UIMgrTest, ReopenAfterCloseStartsFromAFreshEntry)
{
    PanelA* first = Open<PanelA>(Engine::Args(1));
    const int firstID = first->panelID();
    // The visible flag is switched off and an argument of 1 is given on purpose, so that anything
    // carried over to the next open would show.
    Mgr().SetPanelVisible(first, false);
    Mgr().ClosePanel(first);
    Settle();

    PanelA* second = Open<PanelA>();
    ASSERT_NE(second, nullptr);
    EXPECT_GT(second->panelID(), firstID);
    EXPECT_TRUE(second->customVisibleFlag());
    EXPECT_EQ(Layer(second), 5);
    EXPECT_TRUE(second->lastArgs.empty());
    ASSERT_EQ(Mgr().activePanelInfoList().size(), 1u);
    EXPECT_EQ(Mgr().activePanelInfoList().front()->m_OpenInfoList.size(), 1u);
}

TEST_F(UIMgrTest, ClosingTheNewestAutoPanelReusesItsKey)
{
    Open<PanelA>();
    Open<PanelB>();
    Mgr().ClosePanel<PanelB>();
    Mgr().OpenPanel<CachedPanel>();
    // No frame has run since the open, so the key is given out by the open call itself. PanelB
    // held 30, the newest key, and closing it made 30 free again instead of moving on to 40.
    EXPECT_EQ(KeyOf<CachedPanel>(), 30);
}

TEST_F(UIMgrTest, SelfCloseFromThePanelGoesThroughTheManager)
{
    Engine::Ref<PanelA> a = Open<PanelA>();
    a->CloseSelfPanel();
    Frame();
    EXPECT_FALSE(a);
}

TEST_F(UIMgrTest, ClosingBeforeTheTemplateArrivesShowsNothing)
{
    Mgr().OpenPanel<CachedPanel>();
    // The close comes before any frame, while the load is still under way. The template that
    // arrives later must meet a closed entry and be dropped without any hook.
    Mgr().ClosePanel<CachedPanel>();
    Engine::Debug::Capture capture;
    Settle();
    EXPECT_TRUE(
        capture.Contains(Engine::LogType::Log, "PanelInfo Already Close，But Still Call OnPanelResLoadSuccess"));
    EXPECT_EQ(Mgr().FindPanel<CachedPanel>(), nullptr);
    EXPECT_TRUE(JournalOf("CachedPanel").empty());
}

TEST_F(UIMgrTest, FailedTemplateLoadClearsTheEntryAndTheNextOpenTriesAgain)
{
    Engine::Debug::Capture capture;
    bool called = false;
    // The callback is tied to a delivered panel, so a failed load must not run it, and the entry
    // must leave the active list.
    Mgr().OpenPanel<MissingPanel>([&](AbstractPanel*) { called = true; });
    Settle();
    EXPECT_FALSE(called);
    EXPECT_TRUE(Mgr().activePanelInfoList().empty());
    EXPECT_EQ(capture.Count(Engine::LogType::Error) > 0, true);
    const std::string expected = "Failed to Load UI Prefab:" + std::to_string(MissingPanel::UIInfoConfig().hashID()) +
                                 " Path:Resources/UI/Test/Missing";
    EXPECT_TRUE(capture.Contains(Engine::LogType::Error, expected));

    // Cleared so that the second match can come only from the second open, which shows that the
    // failure is not remembered.
    capture.Clear();
    Mgr().OpenPanel<MissingPanel>();
    Settle();
    EXPECT_TRUE(capture.Contains(Engine::LogType::Error, expected));
    // The keys went back: the next Auto panel gets the first key.
    Open<PanelA>();
    EXPECT_EQ(KeyOf<PanelA>(), 20);
}

TEST_F(UIMgrTest, TemplateWithoutPanelClassIsLogged)
{
    Engine::Debug::Capture capture;
    // The template itself loads; the open fails afterwards because no panel component is found on
    // it, so the error differs from that of a failed load.
    Mgr().OpenPanel<NoPanelClass>();
    Settle();
    EXPECT_TRUE(capture.Contains(Engine::LogType::Error, "Not Find Panel Class In Prefab For Panel:" +
                                                             std::to_string(NoPanelClass::UIInfoConfig().hashID())));
    EXPECT_EQ(Mgr().FindPanel<NoPanelClass>(), nullptr);
}

TEST_F(UIMgrTest, UnregisteredIdIsAnError)
{
    Engine::Debug::Capture capture;
    // The id is checked within the call: the error is logged and null returned without waiting for
    // a frame.
    EXPECT_EQ(Mgr().OpenPanel(12345, nullptr), nullptr);
    EXPECT_TRUE(
        capture.Contains(Engine::LogType::Error,
                         "Failed to OpenPanel, Not Find UIData for UIID:12345, Please Register In UI DataTable!"));
}

TEST_F(UIMgrTest, PanelDestroyedFromOutsideLeavesTheLists)
{
    AbstractPanel* a = Open<PanelA>();
    Open<PanelB>();
    // The object is destroyed past the manager, without ClosePanel. After one frame its entry must
    // be gone while PanelB's stays.
    Engine::Object::Destroy(a->gameObject());
    Frame();
    ASSERT_EQ(Mgr().activePanelInfoList().size(), 1u);
    EXPECT_EQ(Mgr().FindPanel<PanelA>(), nullptr);
    EXPECT_NE(Mgr().FindPanel<PanelB>(), nullptr);
}

TEST_F(UIMgrTest, ClosingAnUnknownPanelDestroysIt)
{
    // This panel is put on an object by hand, so the manager has no entry for it. ClosePanel logs
    // that and still destroys the object.
    Engine::GameObject* stray = Engine::GameObject::Create("Stray", nullptr, true);
    Engine::Ref<PanelA> panel = stray->AddComponent<PanelA>();
    Engine::Debug::Capture capture;
    Mgr().ClosePanel(panel.Get());
    EXPECT_TRUE(capture.Contains(Engine::LogType::Error, "Not Find PanelInfo For Panel:Stray"));
    Frame();
    EXPECT_FALSE(panel);
}

TEST_F(UIMgrTest, BackKeyAsksPanelsFromTheFrontUntilOneBlocks)
{
    PanelA* a = Open<PanelA>();
    PanelB* b = Open<PanelB>();
    CachedPanel* c = Open<CachedPanel>();
    // From the front the order is CachedPanel, PanelB, PanelA. CachedPanel answers NONE and lets
    // the key pass on, PanelB blocks it, and PanelA is not asked.
    b->backKey = Lumo::BackKeyCodeResult::PROCESS_AND_BLOCK;
    (void)a;
    (void)c;
    Journal().clear();
    Lumo::KeyCodeEventInfo info;
    // The event carries a pointer to the local info, through which the result comes back; the info
    // is read right after Send returns.
    Lumo::EnumEventSystem::S()->Send(Lumo::EngineEventID::BackKeyDown, Engine::Args(&info));
    EXPECT_TRUE(info.IsProcess());
    EXPECT_EQ(Journal(), (Strings{"CachedPanel:Back", "PanelB:Back"}));
}

TEST_F(UIMgrTest, BackKeyEventWithAPayloadOfAnotherTypeIsLoggedAndAsksNoPanel)
{
    Open<PanelA>();
    Journal().clear();
    Engine::Debug::Capture capture;
    // An int is sent where a pointer to the key info is expected. The type check has to stop the
    // handler before it asks a panel.
    Lumo::EnumEventSystem::S()->Send(Lumo::EngineEventID::BackKeyDown, Engine::Args(42));
    EXPECT_TRUE(Journal().empty());
    EXPECT_TRUE(
        capture.Contains(Engine::LogType::Error, "Args: argument 0 of 1 is int, wanted Lumo::KeyCodeEventInfo*"));
}

TEST_F(UIMgrTest, AttachedPageFollowsItsPanel)
{
    PanelA* a = Open<PanelA>();
    // The id is copied because the panel is destroyed before the last part of the test uses it.
    const int panelId = a->panelID();
    const int pageId = PanelB::UIInfoConfig().hashID();
    std::vector<Lumo::AbstractPage*> pages;
    Mgr().AttachPage(
        a->panelID(), pageId, a->transform(), [&](Lumo::AbstractPage* p) { pages.push_back(p); }, true);
    Mgr().AttachPage(
        a->panelID(), pageId, a->transform(), [&](Lumo::AbstractPage* p) { pages.push_back(p); }, true);
    // Both callbacks have run although no frame has passed since the calls. The second call finds
    // the page already attached under the same id and hands out the same object.
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0], pages[1]);
    EXPECT_EQ(Mgr().FindPanelPage(a->panelID(), pageId), pages[0]);
    EXPECT_EQ(pages[0]->parentPage(), a);
    EXPECT_EQ(pages[0]->panelID(), a->panelID());
    EXPECT_TRUE(pages[0]->hasOpen());

    // A sub-page's close request closes its root panel, which closes the page with it.
    Engine::Ref<PanelA> panel = a;
    pages[0]->CloseSelfPanel();
    // The page may still be read here because the destruction waits for the next frame; after that
    // the pointer must not be used.
    EXPECT_FALSE(pages[0]->hasOpen());
    Frame();
    EXPECT_FALSE(panel);

    Engine::Debug::Capture capture;
    // The panel with this id is closed by now, yet the error is about the missing parent, so the
    // parent is checked first. The second call has a valid parent and fails on the unknown panel
    // id.
    Mgr().AttachPage(panelId, pageId, nullptr, nullptr, false);
    Mgr().AttachPage(777, pageId, Mgr().uiRoot()->panelRoot(), nullptr, false);
    const std::vector<Engine::LogLine> errors = capture.lines(Engine::LogType::Error);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].message, "Failed to Open Page, parent is Null.");
    EXPECT_EQ(errors[1].message, "Not Find Panel To Attach Page:777");
}

TEST_F(UIMgrTest, SafeAreaTopInsetInCanvasUnits)
{
    // 88 pixels of top inset at a root scale factor of 2 with a top offset of 10 give -54.
    Engine::Screen::SetSize(2160, 3840);
    // The safe area starts at y 0 and is 88 pixels shorter than the screen, so the whole inset
    // lies at the top and the bottom edge gets only its offset of 4.
    Engine::Screen::SetSafeArea(Engine::Rect(0, 0, 2160, 3840 - 88));
    // Called for its effect alone: the manager brings the UI root, whose canvas must be updated
    // before its scale factor is read.
    Mgr();
    Engine::Canvas::ForceUpdateCanvases();
    ASSERT_FLOAT_EQ(Mgr().uiRoot()->rootCanvas()->scaleFactor(), 2.0f);

    // The child is stretched over its parent with no size difference, so its offsets start at 0
    // and afterwards hold just the insets.
    const char* json = R"({"name": "P", "rect": {},
        "components": [{"type": "PanelA", "m_SafeArea": {"ref": "Safe"}, "m_SafeAreaTopOffset": 10,
                        "m_SafeAreaBottomOffset": 4}],
        "children": [{"name": "Safe", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}]})";
    // The template refers to no assets, so the loader passed in can answer null to every request.
    auto tmpl = Engine::GameObjectTemplate::Parse(json, "P", "P.template.json",
                                                  [](const std::string&, const Engine::AssetType&) -> Engine::Object*
                                                  { return nullptr; });
    ASSERT_TRUE(tmpl);
    auto* copy = dynamic_cast<Engine::GameObject*>(Engine::Object::Instantiate(tmpl->root()));
    ASSERT_TRUE(copy);
    // The copy is not opened through the manager; the call goes straight to the base overload that
    // takes a bool, which TestPanel keeps visible with its using line.
    copy->GetComponent<PanelA>()->OnPanelOpen(true, {});
    auto* area = dynamic_cast<Engine::RectTransform*>(copy->transform()->Find("Safe"));
    EXPECT_FLOAT_EQ(area->offsetMax().y, -54.0f);
    EXPECT_FLOAT_EQ(area->offsetMin().y, 4.0f);

    Mgr().uiRoot()->canvasScaler()->SetMatchWidthOrHeight(1.0f);
    // Set back to 0 so that an inset applied by the second open would show. With the scaler
    // matching the height fully, the top edge is expected to stay where it is.
    area->SetOffsetMax({0, 0});
    copy->GetComponent<PanelA>()->OnPanelOpen(true, {});
    EXPECT_FLOAT_EQ(area->offsetMax().y, 0.0f);
}

} // namespace
} // namespace UIPanelTests
