/*
 * Plays skeleton animations parsed from a small JSON text and checks the events they raise, the
 * poses they give and the input they refuse. The fixture wires Start, Complete and End to one
 * list, so a test can compare the order across all three. Time moves only through Advance, in
 * steps that land exactly on the clip ends. The last test needs no world and feeds broken texts
 * straight to the parser.
 */
#include "AnimationTestFixture.h"
#include "Engine/Animation/BoneFollower.h"
#include "Engine/Animation/SkeletonGraphic.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"

#include <string>
#include <vector>

namespace Engine
{
namespace
{
using Strings = std::vector<std::string>;

// Bone keys are [time, x, y]. "txt" rises from y 40 to 80 at 0.5 s and returns to 40 at 1 s,
// relative to "root" at x 10. "loop" moves no bone and has only a length.
constexpr const char* kBanner = R"({
  "bones": [ {"name": "root", "x": 10, "y": 0}, {"name": "txt", "parent": "root", "x": 0, "y": 40} ],
  "animations": [
    {"name": "animation", "duration": 1.0, "bones": {"txt": [[0, 0, 40], [0.5, 0, 80], [1.0, 0, 40]]}},
    {"name": "loop", "duration": 0.5}
  ]
})";

class SkeletonTest : public AnimationTest
{
protected:
    void SetUp() override
    {
        // The base resets the world, so it must run before the banner object is made.
        AnimationTest::SetUp();
        data = SkeletonData::Parse(kBanner, "banner");
        ASSERT_TRUE(data);
        graphic = GameObject::Create("banner", nullptr, true)->AddComponent<SkeletonGraphic>();
        // The graphic gets a raw pointer while the fixture keeps ownership. TearDown resets the
        // world before the fixture's members are destroyed, so the data outlives the graphic.
        graphic->skeletonData = data.get();
        graphic->Start += [this](const TrackEntry& e) { events.push_back("start " + e.animationName); };
        graphic->Complete += [this](const TrackEntry& e) { events.push_back("complete " + e.animationName); };
        graphic->End += [this](const TrackEntry& e) { events.push_back("end " + e.animationName); };
    }

    std::unique_ptr<SkeletonData> data;
    SkeletonGraphic* graphic = nullptr;
    Strings events;
};

TEST_F(SkeletonTest, NonLoopingEntryCompletesOnceAndHoldsItsLastPose)
{
    auto entry = graphic->SetAnimation(0, "animation", false);
    ASSERT_TRUE(entry);
    EXPECT_FLOAT_EQ(entry->duration, 1.0f);
    // Three times the duration: a finished entry must not complete again, and with nothing to
    // replace it no "end" is raised.
    Advance(3);
    EXPECT_EQ(events, (Strings{"start animation", "complete animation"}));
    EXPECT_EQ(graphic->GetCurrent(0), entry);
}

TEST_F(SkeletonTest, LoopingEntryCompletesEveryPass)
{
    graphic->SetAnimation(0, "loop", true);
    // Four passes of 0.5 s. Going round raises neither "end" nor a new "start".
    Advance(2);
    EXPECT_EQ(events, (Strings{"start loop", "complete loop", "complete loop", "complete loop", "complete loop"}));
}

TEST_F(SkeletonTest, CompletionHandlerChainsTheNextAnimation)
{
    // What a banner does: play "animation" once, then "loop" for ever.
    graphic->Complete += [this](const TrackEntry& e)
    {
        // "loop" raises Complete after each pass too; without this check the handler would restart
        // it every time.
        if (e.animationName == "animation")
        {
            graphic->SetAnimation(0, "loop", true);
        }
    };
    graphic->SetAnimation(0, "animation", false);
    Advance(1.5f);
    // The fixture's handler was added first, so "complete animation" is listed before the "end"
    // and "start" that the chained call raises. The loop starts at 1 s and completes its first
    // pass at 1.5 s.
    EXPECT_EQ(events,
              (Strings{"start animation", "complete animation", "end animation", "start loop", "complete loop"}));
}

TEST_F(SkeletonTest, QueuedEntryStartsWhenThePreviousHasPlayedOnePass)
{
    graphic->SetAnimation(0, "animation", false);
    graphic->AddAnimation(0, "loop", true);
    // 15 steps, one short of the 1 s pass; the next step makes the switch.
    Advance(0.9375f);
    EXPECT_EQ(graphic->GetCurrent(0)->animationName, "animation");
    Advance(0.0625f);
    EXPECT_EQ(graphic->GetCurrent(0)->animationName, "loop");
    EXPECT_EQ(events, (Strings{"start animation", "complete animation", "end animation", "start loop"}));
    // On an empty track AddAnimation starts at once.
    graphic->AddAnimation(1, "loop", false);
    EXPECT_EQ(graphic->GetCurrent(1)->animationName, "loop");
}

TEST_F(SkeletonTest, UnknownAnimationLogsAndReturnsNothing)
{
    Debug::Capture capture;
    EXPECT_FALSE(graphic->SetAnimation(0, "missing", false));
    EXPECT_TRUE(capture.Contains(LogType::Error, "no animation \"missing\" in banner"));
    EXPECT_FALSE(graphic->GetCurrent(0));
}

TEST_F(SkeletonTest, BonesFollowTheirKeysAndParents)
{
    EXPECT_EQ(graphic->GetBonePosition("txt"), Vector2(10, 40)); // rest pose: root (10, 0) + (0, 40)
    graphic->SetAnimation(0, "animation", false);
    Advance(0.25f);
    // Halfway between the keys at 0 and 0.5 s, y is 60; x 10 comes from the root.
    EXPECT_EQ(graphic->GetBonePosition("txt"), Vector2(10, 60));
    EXPECT_FALSE(graphic->HasBone("nose"));
    // An unknown bone gives zero instead of failing, so callers need HasBone to tell it from a
    // bone at the origin.
    EXPECT_EQ(graphic->GetBonePosition("nose"), Vector2(0, 0));
}

TEST_F(SkeletonTest, BoneFollowerSitsOnTheBoneAfterTheAnimationMoves)
{
    graphic->transform()->SetPosition({100, 200, 0});
    Transform* label = GameObject::Create("label", nullptr, true)->transform();
    label->SetPosition({0, 0, 7});
    auto* follower = label->gameObject()->AddComponent<BoneFollower>();
    follower->skeletonGraphic = graphic;
    EXPECT_FALSE(follower->SetBone("nose"));
    EXPECT_TRUE(follower->SetBone("txt"));
    graphic->SetAnimation(0, "animation", false);
    Advance(0.5f);
    // The graphic at (100, 200) plus the bone at (10, 80) gives (110, 280). The label keeps its
    // own z of 7.
    EXPECT_EQ(label->position(), Vector3(110, 280, 7));
}

TEST(SkeletonDataTest, BadFilesLoadAsNothing)
{
    // In order: broken syntax, an unknown parent, a negative duration, keys for an unknown bone, a
    // key with a value missing, three numbers beyond the float range (about 3.4e38), and nesting
    // 20000 levels deep.
    const std::string bad[] = {
        "not json",
        R"({"bones": [{"name": "a", "parent": "b"}]})",
        R"({"animations": [{"name": "x", "duration": -1}]})",
        R"({"bones": [{"name": "a"}], "animations": [{"name": "x", "bones": {"zz": [[0, 0, 0]]}}]})",
        R"({"bones": [{"name": "a"}], "animations": [{"name": "x", "bones": {"a": [[0, 0]]}}]})",
        R"({"bones": [{"name": "a", "x": 1e39}]})",
        R"({"bones": [{"name": "a"}], "animations": [{"name": "x", "bones": {"a": [[0, -1e39, 0]]}}]})",
        R"({"bones": [{"name": "a"}], "animations": [{"name": "x", "duration": 3.5e38}]})",
        R"({"extra": )" + std::string(20000, '[') + std::string(20000, ']') + "}",
    };
    for (const std::string& text : bad)
    {
        // Cut to 80 characters because the last text is over 40000 long.
        SCOPED_TRACE(text.substr(0, 80));
        Debug::Capture capture;
        EXPECT_FALSE(SkeletonData::Parse(text, "bad"));
        EXPECT_EQ(capture.Count(LogType::Error), 1);
    }
}

} // namespace
} // namespace Engine
