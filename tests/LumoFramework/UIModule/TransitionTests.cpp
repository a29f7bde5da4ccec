// Screen transitions: the transition panel drives its effect through prepare, in, the next panel's load and open,
// and out, then closes itself; the colour fade and the wipe effect time their steps.
#include "Engine/Tween/Tweens.h"
#include "LumoFramework/Scripts/Framework/UIModule/ColorFadeTransition.h"
#include "LumoFramework/Scripts/Framework/UIModule/EngineUI.h"
#include "LumoFramework/Scripts/Framework/UIModule/FadeInOutAction.h"
#include "LumoFramework/Scripts/Framework/UIModule/SwitchAnimShaderEffect.h"
#include "LumoFramework/Scripts/Framework/UIModule/TransitionHelper.h"
#include "LumoFramework/Scripts/Framework/UIModule/TransitionPanel.h"
#include "UIPanelTest.h"

using Lumo::EngineUI;
using Lumo::TransitionHelper;

namespace UIPanelTests
{
namespace
{

// An effect that writes its steps into the journal and finishes each at once.
class RecordingAction : public Lumo::ITransitionAction
{
public:
    // The flag is fixed for the effect's life and only reported through transitionSameTime; the
    // transition panel decides from it whether the next panel loads before or after the effect
    // goes in.
    explicit RecordingAction(bool sameTime) : m_SameTime(sameTime) {}

    Lumo::ITransitionHandler* transitionHandler() const override { return m_Handler; }
    void SetTransitionHandler(Lumo::ITransitionHandler* handler) override { m_Handler = handler; }
    bool transitionSameTime() const override { return m_SameTime; }
    void PrepareTransition() override
    {
        // The journal line is written before the handler is told. The handler may start the next
        // step inside this very call, so noting afterwards would put the steps in the journal in
        // reverse order.
        Journal().push_back("fx:Prepare");
        m_Handler->OnTransitionPrepareFinish();
    }
    void TransitionIn(Lumo::AbstractPanel* panel) override
    {
        // Whether the next panel is already there when the effect goes in.
        (void)panel;
        // With a same-time effect PanelA can already be found here and the line reads "fx:In after
        // load"; otherwise it stays "fx:In". This suffix is what tells the two modes apart in the
        // expected lists.
        Journal().push_back(std::string("fx:In") + (Lumo::UIMgr::S()->FindPanel<PanelA>() ? " after load" : ""));
        m_Handler->OnTransitionInFinish();
    }
    void TransitionOut(Lumo::AbstractPanel* panel) override
    {
        // A transition without a next panel hands over null, so the pointer is only tested and not
        // used.
        Journal().push_back(std::string("fx:Out ") + (panel ? "next" : "none"));
        m_Handler->OnTransitionOutFinish();
    }
    void OnTransitionDestroy() override { Journal().push_back("fx:Destroy"); }
    void OnNextPanelReady() override { Journal().push_back("fx:Ready"); }

private:
    bool m_SameTime;
    // Only between SetTransitionHandler and the panel's close, which the test waits for.
    Lumo::ITransitionHandler* m_Handler = nullptr;
};

// Adds the transition panel to the common set-up, which registers the test panels but no
// transition panel, and gives short access to its entry and to the id of PanelA.
class TransitionTest : public UIPanelTest
{
protected:
    void SetUp() override
    {
        // The base set-up resets the world and registers the engine and UI types, so it has to
        // come before the registrations added here.
        UIPanelTest::SetUp();
        Engine::TypeRegistry::Register<Lumo::TransitionPanel>();
        // Ties the transition panel's id to a small test template, so that opening by this id
        // loads the file from the test package.
        Lumo::UIDataTable::AddPanelData(static_cast<int>(EngineUI::TransitionPanel),
                                        "Resources/UI/Test/TransitionPanel", typeid(void), true, 0);
    }

    // Gives null once the panel has closed, which the tests use as their sign that a transition
    // has ended.
    static Lumo::AbstractPanel* Transition() { return Mgr().FindPanel(EngineUI::TransitionPanel); }
    static int IdA() { return PanelA::UIInfoConfig().hashID(); }
};

TEST_F(TransitionTest, WithoutABuilderThePanelClosesAtOnce)
{
    // The argument is an int where a builder is expected, so the panel has nothing to run and must
    // not stay open over the screen.
    Mgr().OpenTopPanel(EngineUI::TransitionPanel, nullptr, Engine::Args(5));
    Settle();
    EXPECT_EQ(Transition(), nullptr);
    EXPECT_TRUE(Mgr().activePanelInfoList().empty());
}

TEST_F(TransitionTest, ThePanelAsItsOwnEffectOpensTheNextPanelAndClosesThePreviousOne)
{
    // The previous panel has to be loaded before the builder can take it: FindPanel gives null
    // until the template has arrived.
    Mgr().OpenPanel<PanelB>();
    Settle();
    PanelB* pre = Mgr().FindPanel<PanelB>();
    ASSERT_NE(pre, nullptr);

    // No transition action is set, which leaves the panel to act as its own effect. The argument 7
    // has to travel through the builder to the next panel's open.
    TransitionHelper::CreateBuilder()
        ->SetPrePanel(pre)
        .SetNextPanelUIID(IdA())
        .SetNeedClosePrePanel(true)
        .SetOpenParam(Engine::Args(7))
        .Open();
    Settle();

    PanelA* next = Mgr().FindPanel<PanelA>();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->lastArgs.Get<int>(0), 7);
    const std::vector<std::string> hooks = JournalOf("PanelA");
    // TestPanel writes "TransitionFinish(false)" for the other mode, so this count covers only
    // calls with true, and exactly one is wanted.
    EXPECT_EQ(std::count(hooks.begin(), hooks.end(), "TransitionFinish"), 1);
    EXPECT_EQ(Mgr().FindPanel<PanelB>(), nullptr);
    EXPECT_EQ(Transition(), nullptr);
}

TEST_F(TransitionTest, TheEffectRunsItsStepsInOrder)
{
    struct Case
    {
        bool sameTime;
        bool next;
        std::vector<std::string> steps;
    };
    const std::vector<Case> cases = {
        // The next panel's template is loaded by then, so the manager delivers it within the open call, and the
        // transition closes before the effect hears that the next panel is ready.
        {false, true, {"Prepare", "In", "Out next", "Destroy", "Ready"}},
        {true, true, {"Prepare", "In after load", "Out next", "Destroy", "Ready"}},
        {false, false, {"Prepare", "In", "Out none", "Destroy", "Ready"}},
    };
    for (const Case& c : cases)
    {
        // The journal is shared by all cases of the loop, so lines from the case before would
        // otherwise be compared again.
        Journal().clear();
        auto builder = TransitionHelper::CreateBuilder();
        builder->SetTransitionAction(std::make_shared<RecordingAction>(c.sameTime));
        if (c.next)
            builder->SetNextPanelUIID(IdA());
        builder->Open();
        // The test lets go of its builder before the first frame, so the running transition has to
        // live on what the open call kept.
        builder.reset();
        Settle();
        // The "fx" prefix and its colon are cut off, so "fx:Out next" is compared as "Out next"
        // and lines from the panels are left out.
        EXPECT_EQ(JournalOf("fx"), std::vector<std::string>(c.steps.begin(), c.steps.end()))
            << "same time " << c.sameTime << ", next " << c.next;
        EXPECT_EQ(Transition(), nullptr);
        // A PanelA left open would be found by the next case's TransitionIn and add " after load"
        // to its step.
        Mgr().ClosePanel<PanelA>();
        Settle();
    }
}

TEST_F(TransitionTest, ColorFadeFadesInThenOutAndCloses)
{
    Engine::TypeRegistry::Register<Lumo::ColorFadeTransition>();
    // The fade gets an id of its own, 100 above the transition panel's, so both can be registered
    // side by side.
    Lumo::UIDataTable::AddPanelData(static_cast<int>(EngineUI::TransitionPanel) + 100,
                                    "Resources/UI/Test/ColorFadeTransition", typeid(void), true, 0);
    auto builder = TransitionHelper::CreateBuilder();
    // The fade is opened by its own id, so the builder is passed directly as the open argument
    // instead of calling its Open.
    Mgr().OpenTopPanel(static_cast<int>(EngineUI::TransitionPanel) + 100, nullptr, Engine::Args(builder));
    Settle();
    auto* fade =
        dynamic_cast<Lumo::ColorFadeTransition*>(Mgr().FindPanel(static_cast<int>(EngineUI::TransitionPanel) + 100));
    ASSERT_NE(fade, nullptr);
    Engine::RawImage* image = fade->m_FadeImage.Get();
    ASSERT_NE(image, nullptr);
    // Settle has already run a few frames of the fade by now, which is why the alpha is checked as
    // a range and not as an exact start value.
    const float early = image->color().a;
    EXPECT_GT(early, 0.0f);
    EXPECT_LT(early, 1.0f);

    // In: 0.5 s linear; then 0.25 s at full cover before a 1 s fade out.
    Frame(30);
    EXPECT_FLOAT_EQ(image->color().a, 1.0f);
    // In frames, the cover is full from 30 to 45 and the fade out ends at 105. With the few frames
    // Settle used, this stands a little past 90, so the alpha is between 0 and 1; the 30 frames
    // after it pass 105 and the panel is gone.
    Frame(60);
    EXPECT_GT(image->color().a, 0.0f);
    EXPECT_LT(image->color().a, 1.0f);
    Frame(30);
    EXPECT_EQ(Mgr().FindPanel(static_cast<int>(EngineUI::TransitionPanel) + 100), nullptr);
}

TEST_F(TransitionTest, FadeInOutActionWithoutItsWipeTemplateStillEndsTheTransition)
{
    // The test keeps its own reference to the action so that effect() can still be read after the
    // transition has closed.
    auto action = std::make_shared<Lumo::FadeInOutAction>();
    TransitionHelper::CreateBuilder()->SetTransitionAction(action).SetNextPanelUIID(IdA()).Open();
    Settle();
    // A null effect shows that the wipe was not created, yet the next panel must open and the
    // transition must close, or the screen would stay covered.
    EXPECT_EQ(action->effect(), nullptr);
    EXPECT_NE(Mgr().FindPanel<PanelA>(), nullptr);
    EXPECT_EQ(Transition(), nullptr);
}

TEST_F(TransitionTest, TheWipeClosesAndOpensItsRadius)
{
    Engine::GameObject* object = Engine::GameObject::Create("Wipe", nullptr, true);
    // The image is added before the wipe, which is expected to have one to draw with as soon as it
    // is on the object.
    object->AddComponent<Engine::RawImage>();
    auto* wipe = object->AddComponent<Lumo::SwitchAnimShaderEffect>();
    EXPECT_NE(wipe->image(), nullptr);

    int done = 0;
    wipe->FadeIn([&done] { ++done; });
    // The start radius is set within the FadeIn call, before any frame has run.
    EXPECT_FLOAT_EQ(wipe->radium(), 0.46f);
    // 62 frames are about 1.03 s, just past the one-second wipe, so the end value is exact and the
    // callback has run once.
    Frame(62);
    EXPECT_FLOAT_EQ(wipe->radium(), -0.1f);
    EXPECT_EQ(done, 1);

    wipe->FadeOut([&done] { ++done; });
    // After 30 of 60 frames the radius should be near -0.1 + 0.14 = 0.04. It moves by about 0.009
    // a frame here, so the tolerance of 0.02 allows for roughly two frames of offset.
    Frame(30);
    // Quadratic ease-in: a quarter of the way at half the time.
    EXPECT_NEAR(wipe->radium(), -0.1f + 0.56f * 0.25f, 0.02f);
    Frame(32);
    EXPECT_FLOAT_EQ(wipe->radium(), 0.46f);
    EXPECT_EQ(done, 2);
}

} // namespace
} // namespace UIPanelTests
