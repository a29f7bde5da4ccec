/*
 * Drives the developer tools inside the started app: the frame-rate counter, the floating button
 * and the debug panel that it opens. The text rules come first and need no app. The other tests
 * call Start, which saves a level, sets the debug mode and waits for the home screen, then work
 * through helpers that look the panel up afresh on each call. Some send finger input through whole
 * frames, others call click handlers directly. Results are read from places such as labels,
 * managers, game events and the clipboard.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Screen.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/SdlRenderer.h"
#include "Engine/UI/Image.h"
#include "GameScripts/ABTest/ABTestMgr.h"
#include "GameScripts/App/GameEvent.h"
#include "GameScripts/AppStartFixture.h"
#include "GameScripts/Data/SaveData.h"
#include "GameScripts/DebugMode/DebugGame.h"
#include "GameScripts/DebugMode/FloatingPanel.h"
#include "GameScripts/Helper/VibrateHelper.h"
#include "GameScripts/Manager/LevelMgr.h"
#include "GameScripts/Manager/UserMgr.h"
#include "GameScripts/UIModule/Components/Effect/EffectPanel.h"
#include "GameScripts/UIModule/Components/Effect/GameMessage.h"
#include "GameScripts/UIModule/UIPanels/DebugPanel/DebugPanel.h"
#include "GameScripts/UIModule/UIPanels/Main/HomePanel/HomePanel.h"
#include "LumoFramework/Scripts/Framework/App/AppConfig.h"
#include "LumoFramework/Scripts/Framework/EventModule/EnumEventSystem.h"
#include "NativeBridges/Tools/NativeTools.h"
#include "Sdk/Ads/DebuggerOverlay.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>

namespace
{

using MainGame::DebugGame;
using MainGame::DebugPanel;
using Mode = Lumo::AppConfig::DebugTool_MODE;

TEST(DebugToolRules, TextsOfTheCounterSlidersLevelInputAndGroups)
{
    // The argument is a frame's length in seconds and the text is its inverse, so 1/60 gives 60.
    EXPECT_EQ(DebugGame::FpsText(1.0f / 60), "FPS: 60");
    EXPECT_EQ(DebugGame::FpsText(1.0f / 600), "FPS: 600");
    EXPECT_EQ(DebugPanel::SliderLabel("Amplitude", 0.85f), "Amplitude: 0.85");
    EXPECT_EQ(DebugPanel::SliderLabel("Duration", 0.0f), "Duration: 0.00");
    EXPECT_EQ(DebugPanel::ParseLevel("37"), 37);
    // The whole text has to be a number: one trailing letter or one leading space is enough to
    // reject it, and an empty field gives no level either.
    for (const char* bad : {"", "abc", "12a", " 5"})
        EXPECT_FALSE(DebugPanel::ParseLevel(bad)) << bad;
    // Groups count from 1, so 2 is B and 6 is F. Row titles show None for 0 and for 7, while the
    // letters on the buttons run on to H for 8 and turn empty at 9.
    EXPECT_EQ(MainGame::DebugAbTestItem::GroupName(2), "B");
    EXPECT_EQ(MainGame::DebugAbTestItem::GroupName(6), "F");
    EXPECT_EQ(MainGame::DebugAbTestItem::GroupName(7), "None");
    EXPECT_EQ(MainGame::DebugAbTestItem::GroupName(0), "None");
    EXPECT_EQ(MainGame::ABTestButton::GroupLetter(8), "H");
    EXPECT_EQ(MainGame::ABTestButton::GroupLetter(9), "");
}

// A player on level 2 (the home screen) with the debug-tool switch as given.
class DebugToolsTest : public AppStartTest
{
protected:
    // The order matters: the store has to run before the level can be saved, and both the level
    // and the debug mode have to be in place before StartApp builds the first scene. The final
    // wait means that test bodies begin with the home panel fully open.
    void Start(Mode mode)
    {
        Engine::Screen::SetSize(1080, 1920);
        StartStore();
        SaveData::SetGameLevel(2);
        Engine::World::Reset();
        Lumo::AppConfig::S()->debugToolMode = mode;
        StartApp();
        ASSERT_TRUE(StepUntil([] { return Find<MainGame::HomePanel>() && Find<MainGame::HomePanel>()->hasOpen(); }));
    }
    // Gives null while no such panel exists, which the tests also use to wait for a panel to
    // close.
    template <class T>
    static T* Find()
    {
        return Lumo::UIMgr::S()->FindPanel<T>();
    }
    // The wait's result is dropped, so a panel that fails to appear within 300 frames comes back
    // as null; callers assert on it before using the other helpers.
    static DebugPanel* OpenPanel()
    {
        Lumo::UIMgr::S()->OpenPanel<DebugPanel>();
        StepUntil([] { return Find<DebugPanel>() && Find<DebugPanel>()->hasOpen(); }, 300);
        return Find<DebugPanel>();
    }
    // The path starts at the panel's root. A missing node or component gives null, but the panel
    // itself must already be open, as it is dereferenced unchecked.
    template <class T>
    static T* Part(const std::string& path)
    {
        Engine::Transform* node = Find<DebugPanel>()->transform()->Find(path);
        return node ? node->gameObject()->GetComponent<T>() : nullptr;
    }
    static std::string Content(const char* path) { return std::string("Content/Scroll View/Viewport/Content/") + path; }
    static std::string TextOf(const char* path) { return Part<Engine::Text>(Content(path))->text(); }
    // Calls the button's handler without a hit test, so it also works for buttons scrolled out of
    // view. The path must name an existing button.
    static void Click(const std::string& path)
    {
        Engine::PointerEventData click(1);
        Part<MyButton>(path)->OnPointerClick(click);
    }
    // Waits only for the effect panel to exist, not for a new message. Once the panel is there,
    // this returns whatever text it holds at that moment.
    static std::string Toast()
    {
        StepUntil([] { return Find<::EffectPanel>() != nullptr; }, 300);
        return Find<::EffectPanel>()->Message_GameMessage->message->text();
    }
    // Null when the scene has no tools object, which is the case when the debug mode is off.
    static MainGame::FloatingPanel* FloatButton()
    {
        auto* tools = Engine::Object::FindObjectOfType<DebugGame>();
        return tools ? tools->GetComponentInChildren<MainGame::FloatingPanel>() : nullptr;
    }
};

TEST_F(DebugToolsTest, ShippedConfigurationHasNoToolsAndThePanelCannotOpen)
{
    // Reads the configuration from the source tree, so the test fails if the tools are left
    // switched on there.
    std::ifstream shipped(std::string(MAHJONG_SOURCE_DIR) + "/Assets/Resources/Config/AppConfig.json");
    const auto config = nlohmann::json::parse(shipped);
    ASSERT_EQ(config.at("debugToolMode").get<int>(), 0);
    Start(Mode::Off);
    Step(5);
    EXPECT_EQ(Engine::Object::FindObjectOfType<DebugGame>(), nullptr);
    Lumo::UIMgr::S()->OpenPanel<DebugPanel>();
    Step(60);
    EXPECT_EQ(Find<DebugPanel>(), nullptr);

    // The tools object itself keeps its tools hidden and never writes the counter.
    Engine::GameObject* object = Engine::GameObject::Create("Tools");
    Engine::GameObject* shown = Engine::GameObject::Create("Shown", object->transform());
    // The object is inactive while its fields are filled, so the component first becomes active
    // with both its tools and its text in place.
    object->SetActive(false);
    auto* tools = object->AddComponent<DebugGame>();
    tools->tools = shown;
    tools->FPS = shown->AddComponent<Lumo::MyTMP>();
    object->SetActive(true);
    Step(3);
    EXPECT_FALSE(shown->activeSelf());
    EXPECT_EQ(tools->FPS->text(), "");
}

TEST_F(DebugToolsTest, CounterStartsHighAndSettles)
{
    Start(Mode::Open);
    auto* shipped = Engine::Object::FindObjectOfType<DebugGame>();
    ASSERT_NE(shipped, nullptr);
    EXPECT_TRUE(shipped->tools->activeSelf());

    // The shipped counter has already run through the start-up frames, so a new one is needed to
    // see the first text.
    Engine::GameObject* object = Engine::GameObject::Create("Counter");
    auto* counter = object->AddComponent<DebugGame>();
    counter->FPS = object->AddComponent<Lumo::MyTMP>();
    Step(1);
    // The frame lasted 1/60 s, yet the text is that of a 1/600 s frame: the counter does not show
    // the latest frame alone, and reaches the true 60 only over the following frames.
    EXPECT_EQ(counter->FPS->text(), "FPS: 600");
    Step(60);
    EXPECT_EQ(counter->FPS->text(), "FPS: 60");
}

// The floating button, by pointer (its canvas draws over the screen with no camera): a tap opens the panel once; a drag
// of 60 units moves it and opens nothing.
TEST_F(DebugToolsTest, FloatingButtonTapOpensTheDrag60MovesIt)
{
    Start(Mode::Open);
    MainGame::FloatingPanel* button = FloatButton();
    ASSERT_NE(button, nullptr);
    const Engine::Vector2 from =
        Engine::RectTransformUtility::WorldToScreenPoint(nullptr, button->transform()->position());
    Engine::Input::FeedTouchDown(1, from);
    Frame(1.0f / 60);
    Engine::Input::FeedTouchUp(1, from);
    Frame(1.0f / 60);
    ASSERT_TRUE(StepUntil([] { return Find<DebugPanel>() != nullptr; }, 300));
    DebugPanel* first = Find<DebugPanel>();
    // With the first panel gone, a panel found after the drag could only have been opened by the
    // drag.
    first->CloseSelfPanel();
    ASSERT_TRUE(StepUntil([] { return Find<DebugPanel>() == nullptr; }, 60));

    const Engine::Vector3 was = button->transform()->localPosition();
    Engine::Input::FeedTouchDown(1, from);
    Frame(1.0f / 60);
    for (int step = 1; step <= 6; ++step)
    {
        // Each position is measured from the starting point, not from the last move: 10, 20 and so
        // on up to 60, where the finger is then lifted.
        Engine::Input::FeedTouchMove(1, from + Engine::Vector2(0, 10.0f * step));
        Frame(1.0f / 60);
    }
    Engine::Input::FeedTouchUp(1, from + Engine::Vector2(0, 60));
    Frame(1.0f / 60);
    // A panel opened by mistake needs some frames to appear, so checking for null at once could
    // pass too early.
    Step(10);
    EXPECT_TRUE(button->moved());
    // The finger moves in screen points while the button's position is in local units, so the
    // check asks for more than 50 rather than exactly 60.
    EXPECT_GT((button->transform()->localPosition() - was).magnitude(), 50);
    EXPECT_EQ(Find<DebugPanel>(), nullptr);
}

TEST_F(DebugToolsTest, SecondTapWhileOpenOpensNoSecondPanel)
{
    Start(Mode::Open);
    MainGame::FloatingPanel* button = FloatButton();
    ASSERT_NE(button, nullptr);
    Engine::PointerEventData click(1);
    // Direct handler calls let the second click reach the button even if the open panel covers it
    // on the screen.
    button->OnPointerDown(click);
    button->OnPointerUp(click);
    button->OnPointerClick(click);
    ASSERT_TRUE(StepUntil([] { return Find<DebugPanel>() != nullptr; }, 300));
    button->OnPointerClick(click);
    Step(30);
    int open = 0;
    // FindPanel returns a single panel and would hide a duplicate, so the objects themselves are
    // counted.
    for (auto* panel : Engine::Object::FindObjectsOfType<DebugPanel>())
        open += panel != nullptr;
    EXPECT_EQ(open, 1);
}

TEST_F(DebugToolsTest, SlidersOnAFreshInstallAndTheirSavedTuning)
{
    Start(Mode::Open);
    ASSERT_NE(OpenPanel(), nullptr);
    EXPECT_EQ(TextOf("Amplitude/+AmplitudeText"), "Amplitude: 0.85");
    EXPECT_EQ(TextOf("Frequency/+FrequencyText"), "Frequency: 0.00");
    EXPECT_EQ(TextOf("Duration/+DurationText"), "Duration: 0.00");
    EXPECT_EQ(Part<Engine::InputField>(Content("Level/+Level"))->text(), "2");
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test; the seed count that follows is left open.
    EXPECT_EQ(TextOf("+Message").rfind("Level = 2\nSeed Count = ", 0), 0u);

    Part<Engine::Slider>(Content("Frequency/+Frequency"))->SetValue(0.5f);
    EXPECT_EQ(TextOf("Frequency/+FrequencyText"), "Frequency: 0.50");
    // Loads the tuning again from what the slider saved. Frequency comes back as 0.5, and the
    // untouched amplitude keeps its 0.85.
    VibrateHelper::InitDebugSave();
    EXPECT_FLOAT_EQ(VibrateHelper::Frequency, 0.5f);
    EXPECT_FLOAT_EQ(VibrateHelper::Amplitude, 0.85f);
}

TEST_F(DebugToolsTest, AbRowsShowTheCurrentGroupInCyanAndSwitchIt)
{
    Start(Mode::Open);
    // The groups are set before the panel opens, so its rows are built with them. Group 7 lies
    // past the last named group, which gives the None title below.
    ABTestMgr::S()->SetAbTestGroup("TEST_Voice_Crush", 2);
    ABTestMgr::S()->SetAbTestGroup("TEST_EU_UMP", 7);
    DebugPanel* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->rows().size(), DebugPanel::AbTestRows().size());
    EXPECT_EQ(panel->rows()[0]->title->text(), "欧洲UMP弹窗实验, Group: None");
    // The index follows the order of AbTestRows; a row inserted earlier in that list moves this
    // one.
    MainGame::DebugAbTestItem* crush = panel->rows()[6].Get();
    EXPECT_EQ(crush->title->text(), "麻将撞击音效实验 , Group: B");
    ASSERT_EQ(crush->buttons().size(), 4u);
    const auto tint = [&](int i)
    { return crush->buttons()[i]->button->gameObject()->GetComponent<Engine::Image>()->color(); };
    std::string letters;
    for (const auto& item : crush->buttons())
        letters += item->group->text();
    EXPECT_EQ(letters, "ABCD");
    EXPECT_EQ(tint(1), Engine::Color(0, 1, 1, 1));
    EXPECT_EQ(tint(0), Engine::Color(1, 1, 1, 1));

    Engine::PointerEventData click(1);
    crush->buttons()[3]->button->OnPointerClick(click); // the row sits below the scroll view's fold
    EXPECT_EQ(crush->title->text(), "麻将撞击音效实验 , Group: D");
    EXPECT_EQ(tint(3), Engine::Color(0, 1, 1, 1));
    EXPECT_EQ(tint(1), Engine::Color(1, 1, 1, 1));
    // Buttons count from 0 and groups from 1, so the button at index 3 stores group 4.
    EXPECT_EQ(ABTestMgr::S()->GetABTestGroup("TEST_Voice_Crush"), 4);
}

// Pass sends its event while the panel is open and then closes it; Fail closes first and then sends.
TEST_F(DebugToolsTest, PassSendsBeforeClosingAndFailClosesBeforeSending)
{
    Start(Mode::Open);
    std::vector<std::string> seen;
    // Builds a handler that notes the panel's state at the moment its event arrives. The end state
    // is the same for both buttons, so only this can tell their order apart.
    const auto record = [&seen](const char* name)
    {
        return [&seen, name](int, const Engine::Args&)
        {
            DebugPanel* panel = Find<DebugPanel>();
            seen.push_back(std::string(name) + (panel && panel->hasOpen() ? " open" : " closed"));
        };
    };
    Lumo::EnumEventSystem::S()->Register(Mahjong::GameEvent::DebugPassLevel, record("pass"));
    Lumo::EnumEventSystem::S()->Register(Mahjong::GameEvent::DebugFailedLevel, record("fail"));
    ASSERT_NE(OpenPanel(), nullptr);
    Click(Content("Level/+PassLevel"));
    ASSERT_TRUE(StepUntil([] { return Find<DebugPanel>() == nullptr; }, 60));
    ASSERT_NE(OpenPanel(), nullptr);
    Click(Content("Level/+FailedLevel"));
    // No frame is stepped after the second click, so the fail event has to be sent within the
    // click itself.
    EXPECT_EQ(seen, (std::vector<std::string>{"pass open", "fail closed"}));
}

TEST_F(DebugToolsTest, TokenCopyWithAndWithoutAToken)
{
    Start(Mode::Open);
    ASSERT_NE(OpenPanel(), nullptr);
    // A known text is put on the clipboard first, so the failed copy can be shown to leave it
    // alone.
    Kelvo::Tools::NativeTools::CopyTextToClipboard("before");
    SaveData::SetFCMToken("");
    Click(Content("+FCM"));
    EXPECT_EQ(Toast(), "Copy Failed, Token is null");
    EXPECT_EQ(Kelvo::Tools::NativeTools::ReadClipboardText(), "before");
    SaveData::SetFCMToken("token-123");
    Click(Content("+FCM"));
    // The effect panel is still there from the first message, so Toast would not wait; this frame
    // gives the new text time to arrive.
    Step(1);
    EXPECT_EQ(Toast(), "Copy Succeed");
    EXPECT_EQ(Kelvo::Tools::NativeTools::ReadClipboardText(), "token-123");
}

TEST_F(DebugToolsTest, LevelJumpsPropsAdDebuggersAndABadLevelInput)
{
    Start(Mode::Open);
    int changes = 0;
    Lumo::EnumEventSystem::S()->Register(Mahjong::GameEvent::DebugChangeLevel,
                                         [&changes](int, const Engine::Args&) { ++changes; });
    ASSERT_NE(OpenPanel(), nullptr);
    auto* input = Part<Engine::InputField>(Content("Level/+Level"));
    input->SetText("abc");
    Click(Content("Level/+SkipLevel"));
    // These frames would let a late level change show up before the count is checked.
    Step(5);
    EXPECT_EQ(changes, 0);
    input->SetText("7");
    Click(Content("Level/+SkipLevel"));
    ASSERT_TRUE(StepUntil([&] { return changes == 1; }, 120));
    EXPECT_EQ(MainGame::Manager::LevelMgr::S()->Level(), 7);
    // The panel stays open through the jump, so its message has to be refreshed in place.
    EXPECT_EQ(TextOf("+Message").rfind("Level = 7\n", 0), 0u);
    Click(Content("Level/+NextLevel"));
    ASSERT_TRUE(StepUntil([&] { return changes == 2; }, 120));
    EXPECT_EQ(MainGame::Manager::LevelMgr::S()->Level(), 8);

    const int shuffles = UserMgr::S()->Shuffle();
    const int hints = UserMgr::S()->Hint();
    Click(Content("Props/+AddProp"));
    EXPECT_EQ(UserMgr::S()->Shuffle(), shuffles + 99);
    EXPECT_EQ(UserMgr::S()->Hint(), hints + 99);

    Click(Content("Ads/+Creative"));
    ASSERT_NE(Sdk::Ads::DebuggerOverlay::Current(), nullptr);
    EXPECT_EQ(Sdk::Ads::DebuggerOverlay::Current()->title(), "Creative Debugger");
    // Opened without closing the creative debugger, the mediation one takes its place as the
    // current overlay.
    Click(Content("Ads/+Mediation"));
    EXPECT_EQ(Sdk::Ads::DebuggerOverlay::Current()->title(), "Mediation Debugger");
}

// The panel as a developer sees it at 1080x1920 (the A/B titles in Chinese among them), saved as debug-panel.png in
// the test temp folder (or MAHJONG_SHOTS_DIR).
TEST_F(DebugToolsTest, PanelIsDrawn)
{
    Start(Mode::Open);
    ASSERT_NE(OpenPanel(), nullptr);
    Step(30);
    auto renderer = Engine::Render::SdlRenderer::CreateOffscreen(1080, 1920);
    ASSERT_TRUE(renderer);
    Engine::Render::Graphics::SetRenderer(renderer.get());
    // The frame has to run after the renderer is set, as this is the one that gets drawn into the
    // picture.
    Frame(1.0f / 60);
    const char* dir = std::getenv("MAHJONG_SHOTS_DIR");
    // The test temp folder's path already ends in a separator; the environment variable's folder
    // gets one added.
    const std::string path = (dir ? std::string(dir) + "/" : testing::TempDir()) + "debug-panel.png";
    EXPECT_TRUE(renderer->ReadPixels().SavePng(path));
    // Graphics was given a bare pointer, so it is cleared before the local renderer is destroyed
    // at the end of the test.
    Engine::Render::Graphics::SetRenderer(nullptr);
    std::printf("screenshot: %s\n", path.c_str());
}

} // namespace
