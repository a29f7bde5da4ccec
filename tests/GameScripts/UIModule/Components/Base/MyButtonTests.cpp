// The game button: its click sound, its press and release scale and the idle pulse that a press removes.
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/RectTransform.h"
#include "Engine/Core/Screen.h"
#include "Engine/Reflection/EngineComponents.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasScaler.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/GraphicRaycaster.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/PointerEventData.h"
#include "GameScripts/GameServicesFixture.h"
#include "GameScripts/UIModule/Components/Base/MyButton.h"
#include "GameScripts/UIModule/Components/Base/MyButtonIdle.h"
#include "GameScripts/UIModule/GameComponents.h"
#include "LumoFramework/Scripts/Framework/AudioModule/AudioMgr.h"
#include "LumoFramework/Scripts/Framework/ResModule/ResMgr.h"

#include <string>
#include <vector>

namespace
{

// Works on real components and the real resource manager, so a click loads and plays its actual
// sound. Most tests call the button's handlers directly; the last one goes through touch input.
class MyButtonTest : public GameServicesTest
{
protected:
    void SetUp() override
    {
        GameServicesTest::SetUp();
        Engine::RegisterEngineComponents();
        MainGame::RegisterGameComponents();
        StartStore();
        Lumo::ResMgr::S()->Init();
    }

    // A button made inactive, given its switches, then woken, as a template copy is.
    static MyButton* MakeButton(bool idle, bool animate = true)
    {
        auto* node = Engine::GameObject::Create("button", nullptr, true);
        // On an active node the button would wake inside AddComponent, before the two switches
        // below are set.
        node->SetActive(false);
        auto* button = node->AddComponent<MyButton>();
        button->buttonIdle = idle;
        button->playAnimator = animate;
        node->SetActive(true);
        return button;
    }

    static void Seconds(float seconds)
    {
        // Adding a half before the cast rounds to the nearest frame: 0.35 s is 21 frames even if
        // the float product falls slightly short.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i)
            Frame();
    }

    // The x axis stands for the whole scale; the idle test compares all three axes where that
    // matters.
    static float Scale(const MyButton* button) { return button->transform()->localScale().x; }

    // One-shot sounds of that name playing on the audio manager.
    static int Playing(const std::string& name)
    {
        int count = 0;
        // A source without a clip is passed over before its name is read. A source that has
        // finished keeps its clip, so isPlaying is what ends the count.
        for (auto* source : Lumo::AudioMgr::S()->GetComponents<Engine::AudioSource>())
            count += source->clip() && source->clip()->name() == name && source->isPlaying() ? 1 : 0;
        return count;
    }

    // Handed straight to the handlers, which leaves out raycasts and the event system.
    Engine::PointerEventData m_Pointer{Engine::PointerEventData::kMouseLeftId};
};

TEST_F(MyButtonTest, PressShrinksToNinetyFivePercentAndReleaseRestoresInATenthOfASecond)
{
    MyButton* button = MakeButton(false);
    Frame();
    EXPECT_EQ(button->GetComponent<MyButtonIdle>(), nullptr);
    button->OnPointerDown(m_Pointer);
    // A sixth of the 0.1 s shrink has passed, so the scale must lie strictly between the two ends;
    // a jump to 0.95 would fail.
    Frame(); // 1/60 s
    const float early = Scale(button);
    EXPECT_LT(early, 1.0f);
    EXPECT_GT(early, 0.95f);
    // Six more frames make seven, one past the end of the shrink.
    Seconds(0.1f);
    EXPECT_NEAR(Scale(button), 0.95f, 1e-4f);
    button->OnPointerUp(m_Pointer);
    Seconds(0.1f);
    EXPECT_NEAR(Scale(button), 1.0f, 1e-4f);
    // The release must not add a pulse to a button that was not made idle.
    EXPECT_EQ(button->GetComponent<MyButtonIdle>(), nullptr);
}

TEST_F(MyButtonTest, WithoutTheAnimatorSwitchThePressDoesNotScale)
{
    MyButton* button = MakeButton(false, false);
    button->OnPointerDown(m_Pointer);
    // Twice the length of the normal shrink, so a slow or late one would show as well.
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(Scale(button), 1.0f);
    button->OnPointerUp(m_Pointer);
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(Scale(button), 1.0f);
}

TEST_F(MyButtonTest, AnIdleButtonPulsesUntilPressedAndPulsesAgainAfterTheRelease)
{
    MyButton* button = MakeButton(true);
    ASSERT_NE(button->GetComponent<MyButtonIdle>(), nullptr);
    // The pulse goes from 1 to 0.95 in 0.7 s and then back. After another 0.35 s it is halfway up,
    // so the bounds below keep clear of both ends.
    Seconds(0.7f);
    EXPECT_NEAR(Scale(button), 0.95f, 1e-3f);
    Seconds(0.35f);
    EXPECT_GT(Scale(button), 0.955f);
    EXPECT_LT(Scale(button), 0.995f);

    // The press removes the pulse at the end of the frame; its teardown cancels the press shrink too.
    button->OnPointerDown(m_Pointer);
    Frame();
    EXPECT_EQ(button->GetComponent<MyButtonIdle>(), nullptr);
    EXPECT_EQ(button->transform()->localScale(), Engine::Vector3(1, 1, 1));
    // Three times the length of the press shrink: if it had survived the removal of the pulse, the
    // scale would have left 1 by now.
    Seconds(0.3f);
    EXPECT_EQ(button->transform()->localScale(), Engine::Vector3(1, 1, 1));

    button->OnPointerUp(m_Pointer);
    // No frame runs between the release and this check, so the release itself must add the pulse.
    ASSERT_NE(button->GetComponent<MyButtonIdle>(), nullptr);
    // The new pulse starts from full size, so it is near its low point after 0.7 s once more.
    Seconds(0.7f);
    EXPECT_LT(Scale(button), 0.96f);
}

TEST_F(MyButtonTest, AnIdleButtonWithoutTheAnimatorStillPulses)
{
    MyButton* button = MakeButton(true, false);
    // The animator switch rules the press scale and not the pulse: the same low point is reached
    // as with the switch on.
    Seconds(0.7f);
    EXPECT_NEAR(Scale(button), 0.95f, 1e-3f);
}

TEST_F(MyButtonTest, EveryClickSoundsButOnlyAnInteractableButtonRunsItsListenersInOrder)
{
    MyButton* button = MakeButton(false);
    std::vector<int> calls;
    button->AddListener([&] { calls.push_back(1); });
    button->AddListener([&] { calls.push_back(2); });
    button->OnPointerClick(m_Pointer);
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    EXPECT_EQ(Playing("button"), 1);
    // Lets the shot run out, so that the next count of 1 can only come from the next click.
    Seconds(2.0f); // the shot has ended
    ASSERT_EQ(Playing("button"), 0);

    button->SetInteractable(false);
    button->OnPointerClick(m_Pointer);
    // Still the two calls from the first click: the listeners were held back while the sound below
    // played.
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_EQ(Playing("button"), 1);
    Seconds(2.0f);

    // The opposite mix: both listeners run again, which makes four calls, and no shot is started.
    button->playSound = false;
    button->SetInteractable(true);
    button->OnPointerClick(m_Pointer);
    EXPECT_EQ(calls.size(), 4u);
    EXPECT_EQ(Playing("button"), 0);
}

// A finger on a button of a screen-space canvas, through the event system: the press shrinks it, the release
// clicks it, with the sound.
TEST_F(MyButtonTest, AFingerPressesAndClicksTheButtonThroughTheEventSystem)
{
    Engine::Screen::SetSize(1080, 1920);
    Engine::GameObject* root = Engine::GameObject::Create("Canvas", nullptr, true);
    root->AddComponent<Engine::Canvas>();
    auto* scaler = root->AddComponent<Engine::CanvasScaler>();
    scaler->SetUiScaleMode(Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080, 1920});
    root->AddComponent<Engine::GraphicRaycaster>();
    Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
    MyButton* button = MakeButton(false);
    // Passing false keeps the local values, so the button sits at the centre of the canvas.
    button->transform()->SetParent(root->transform(), false);
    static_cast<Engine::RectTransform*>(button->transform())->SetSizeDelta({300, 140});
    // The raycaster hits graphics, so the button needs an image for a finger to find it.
    button->gameObject()->AddComponent<Engine::Image>();
    int clicks = 0;
    button->AddListener([&] { ++clicks; });
    Frame();

    // Half of 1080 x 1920, where the button lies; its 300 x 140 area covers the point.
    const Engine::Vector2 centre(540, 960);
    Engine::Input::FeedTouchDown(1, centre);
    // Nine frames, past the 0.1 s shrink. The finger is still down, so there must be no click yet.
    Seconds(0.15f);
    EXPECT_NEAR(Scale(button), 0.95f, 1e-4f);
    EXPECT_EQ(clicks, 0);
    Engine::Input::FeedTouchUp(1, centre);
    Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Playing("button"), 1);
    Seconds(0.15f);
    EXPECT_NEAR(Scale(button), 1.0f, 1e-4f);
}

} // namespace
