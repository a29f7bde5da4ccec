/*
 * Drives keyframe clips through an Animator, through a PlayableDirector and by direct Evaluate and
 * FireEvents calls. Clips find their targets by child path below a root object, and their events
 * reach C++ methods through names bound in SetUp. The Listener methods write object name and time
 * into one global list, which shows both which object was called and when. A "Page" root with an
 * "Icon" child is the scene that the tests extend.
 */
#include "AnimationTestFixture.h"
#include "Engine/Animation/AnimationComponents.h"
#include "Engine/Animation/AnimationEvents.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Animation/PlayableDirector.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"

#include <string>
#include <vector>

namespace Engine
{
namespace
{
using Strings = std::vector<std::string>;

// Shared by the listeners on both objects, so the order of calls between them is kept. SetUp
// empties it, since a global outlives the single test.
Strings g_Calls;

class Listener : public MonoBehaviour
{
public:
    void OnAnimFinished() { g_Calls.push_back(gameObject()->name() + " finished@" + Stamp()); }
    void UpdateProgress() { g_Calls.push_back(gameObject()->name() + " progress@" + Stamp()); }

private:
    // to_string writes six decimals, so the first five characters of "0.500000" are "0.500". This
    // gives three decimals for times below 10 s.
    static std::string Stamp() { return std::to_string(Time::time()).substr(0, 5); }
};

// The events are listed latest first, so firing in time order can't come from the file order.
// "Missing/Part" matches no object and must not disturb the other tracks. An empty path means the
// root itself.
constexpr const char* kEntrance = R"({
  "tracks": [
    {"path": "Icon", "property": "localScale", "keys": [[0, 0, 0, 0], [0.5, 1, 1, 1]]},
    {"path": "Icon", "property": "active", "keys": [[0, 0], [0.25, 1]]},
    {"path": "Missing/Part", "property": "localScale", "keys": [[0, 1, 1, 1]]}
  ],
  "events": [ {"time": 1.0, "path": "", "method": "OnAnimFinished"},
              {"time": 0.5, "path": "Icon", "method": "UpdateProgress"} ]
})";

class TimelineTest : public AnimationTest
{
protected:
    void SetUp() override
    {
        AnimationTest::SetUp();
        g_Calls.clear();
        // Clips hold method names as text; binding ties each name to a Listener method before any
        // event fires.
        AnimationEvents::Bind<Listener>("OnAnimFinished", &Listener::OnAnimFinished);
        AnimationEvents::Bind<Listener>("UpdateProgress", &Listener::UpdateProgress);
        clip = KeyframeClip::Parse(kEntrance, "entrance");
        ASSERT_TRUE(clip);
        root = GameObject::Create("Page");
        root->AddComponent<Listener>();
        icon = GameObject::Create("Icon", root->transform());
        icon->AddComponent<Listener>();
    }

    std::unique_ptr<KeyframeClip> clip;
    GameObject* root = nullptr;
    GameObject* icon = nullptr;
};

TEST_F(TimelineTest, ClipKeysPropertiesOnChildPathsAndCallsMethodsInTimeOrder)
{
    EXPECT_FLOAT_EQ(clip->duration(), 1.0f);
    // Inactive while the clip is assigned, so that activation starts playback with the clip in
    // place.
    root->SetActive(false);
    auto* animator = root->AddComponent<Animator>();
    animator->clip = clip.get();
    root->SetActive(true); // enabling plays from the start
    // The key at time 0 is applied on enabling, before any frame has run.
    EXPECT_FALSE(icon->activeSelf());
    Advance(0.25f);
    EXPECT_TRUE(icon->activeSelf());
    // 0.25 s is halfway to the key at 0.5 s, so the scale is 0.5. The "active" track switches
    // exactly at its key at 0.25 s.
    EXPECT_FLOAT_EQ(icon->transform()->localScale().x, 0.5f);
    // Runs to 1.25 s, past the end, to show that each event fires once.
    Advance(1.0f);
    EXPECT_EQ(g_Calls, (Strings{"Icon progress@0.500", "Page finished@1.000"}));
    EXPECT_FALSE(animator->isPlaying());

    g_Calls.clear();
    animator->SetEnabled(false);
    animator->SetEnabled(true); // replays
    Advance(1.0f);
    // The replay starts at 1.25 s, so the events at 0.5 and 1.0 s land at 1.75 and 2.25.
    EXPECT_EQ(g_Calls, (Strings{"Icon progress@1.750", "Page finished@2.250"}));
}

TEST_F(TimelineTest, DirectorWithNoWrapStopsAtTheEndAndOneLongFrameFiresEveryEvent)
{
    auto* director = root->AddComponent<PlayableDirector>();
    director->playableAsset = clip.get();
    director->Play();
    int stops = 0;
    director->stopped += [&](PlayableDirector&) { ++stops; };
    // Raises the limit on a frame's delta so that the 3 s step arrives whole and jumps over the
    // entire clip.
    Time::SetMaximumDeltaTime(5);
    Player::Step(3);
    // Both events fire in the same frame and so carry the same time, but still in clip order.
    EXPECT_EQ(g_Calls, (Strings{"Icon progress@3.000", "Page finished@3.000"}));
    EXPECT_EQ(director->state(), PlayState::Paused);
    EXPECT_EQ(director->time(), 0);
    EXPECT_EQ(stops, 1);
    // Time is back at 0 after the stop, yet the objects keep the final pose.
    EXPECT_FLOAT_EQ(icon->transform()->localScale().x, 1);
}

TEST_F(TimelineTest, DirectorWithABindingRootAnimatesAndCallsFromThatRoot)
{
    // The director sits on a child that has no "Icon" below it, so the paths resolve only if they
    // start from bindingRoot.
    GameObject* player = GameObject::Create("Player", root->transform());
    auto* director = player->AddComponent<PlayableDirector>();
    director->playableAsset = clip.get();
    director->bindingRoot = root->transform();
    director->Play();
    Advance(1.0f);
    EXPECT_FLOAT_EQ(icon->transform()->localScale().x, 1);
    EXPECT_EQ(g_Calls, (Strings{"Icon progress@0.500", "Page finished@1.000"}));
}

TEST_F(TimelineTest, DirectorHoldsOrLoops)
{
    auto* director = root->AddComponent<PlayableDirector>();
    director->playableAsset = clip.get();
    director->extrapolationMode = DirectorWrapMode::Hold;
    director->Play();
    Advance(2);
    EXPECT_EQ(director->state(), PlayState::Playing);
    // Held at the clip's end although 2 s have passed, and the two events are not repeated.
    EXPECT_EQ(director->time(), 1.0);
    EXPECT_EQ(g_Calls.size(), 2u);

    g_Calls.clear();
    director->Stop();
    director->extrapolationMode = DirectorWrapMode::Loop;
    director->Play();
    Advance(2);
    // Two passes of 1 s with two events each.
    EXPECT_EQ(g_Calls.size(), 4u);
    EXPECT_EQ(director->state(), PlayState::Playing);
}

TEST_F(TimelineTest, UIAlphaGoesToTheCanvasGroupElseTheGraphicsAndColorToTheGraphics)
{
    RegisterAnimationComponents();
    // Colour keys are [time, r, g, b, a]. "Icon" has a graphic but no group, "Panel" has both, and
    // "Empty" has neither, so its track finds nothing to colour.
    auto fade = KeyframeClip::Parse(R"({"tracks": [
        {"path": "Icon", "property": "alpha", "keys": [[0, 1], [1, 0]]},
        {"path": "Panel", "property": "alpha", "keys": [[0, 1], [1, 0]]},
        {"path": "Label", "property": "color", "keys": [[0, 1, 0, 0, 1], [1, 0, 0, 1, 0.5]]},
        {"path": "Empty", "property": "color", "keys": [[0, 1, 1, 1, 1]]},
        {"path": "Icon", "property": "color", "keys": [[0, 1, 1]]}
    ]})",
                                    "fade");
    ASSERT_TRUE(fade);
    auto* image = icon->AddComponent<Image>();
    image->SetColor({0.2f, 0.4f, 0.6f, 1});
    GameObject* panel = GameObject::Create("Panel", root->transform(), true);
    auto* group = panel->AddComponent<CanvasGroup>();
    auto* panelImage = panel->AddComponent<Image>();
    auto* label = GameObject::Create("Label", root->transform(), true)->AddComponent<Text>();
    GameObject::Create("Empty", root->transform());

    fade->Evaluate(*root, 0.25f);
    EXPECT_EQ(image->color(), Color(0.2f, 0.4f, 0.6f, 0.75f)); // the mistyped 2-value colour track is skipped
    // A quarter of the way from 1 to 0. The group takes the alpha and the image beside it stays
    // white, otherwise the fade would apply twice.
    EXPECT_FLOAT_EQ(group->alpha(), 0.75f);
    EXPECT_EQ(panelImage->color(), Color::white()); // the group fades for it
    // Red falls to 0.75, blue rises to 0.25, and alpha goes a quarter of the way from 1 to 0.5,
    // which is 0.875.
    EXPECT_EQ(label->color(), Color(0.75f, 0, 0.25f, 0.875f));
    EXPECT_EQ(label->tintColor(), Color::white());
}

TEST_F(TimelineTest, UnboundMethodWarnsAndBadClipsLoadAsNothing)
{
    auto other = KeyframeClip::Parse(R"({"events": [{"time": 0, "method": "Nobody"}]})", "x");
    ASSERT_TRUE(other);
    Debug::Capture capture;
    // Starting the range at -1 puts the event at time 0 inside it.
    other->FireEvents(*root, -1, 0);
    EXPECT_TRUE(capture.Contains(LogType::Warning, "no method \"Nobody\""));

    // In order: a root that is no object, a key shorter than the first, key times running
    // backwards, a time given as text, two numbers beyond the float range, and nesting 20000
    // levels deep.
    const std::string bad[] = {
        "[]",
        R"({"tracks": [{"property": "localScale", "keys": [[0, 1, 1, 1], [1, 2]]}]})",
        R"({"tracks": [{"property": "localScale", "keys": [[1, 1, 1, 1], [0, 2, 2, 2]]}]})",
        R"({"events": [{"time": "soon", "method": "X"}]})",
        R"({"events": [{"time": 1e39, "method": "X"}]})",
        R"({"tracks": [{"property": "localScale", "keys": [[0, 1, 3.5e38, 1]]}]})",
        R"({"extra": )" + std::string(20000, '[') + std::string(20000, ']') + "}",
    };
    for (const std::string& text : bad)
    {
        SCOPED_TRACE(text.substr(0, 80));
        // A new capture for each text, so the count of one error belongs to that text alone.
        Debug::Capture errors;
        EXPECT_FALSE(KeyframeClip::Parse(text, "bad"));
        EXPECT_EQ(errors.Count(LogType::Error), 1);
    }
}

} // namespace
} // namespace Engine
