/*
 * Tests the helpers for random enum values, lists, marker replacement in text, colours, arrays and
 * animator clips. The fixture resets the engine world around each test and captures log output, so
 * a test can check both the returned value and whether a warning was written. Much of the checking
 * concerns input a helper cannot serve, where the answer may be a default value, an empty optional
 * or an exception, depending on the helper.
 */
#include "Engine/Animation/Animator.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "LumoFramework/Scripts/Tools/AnimatorHelper.h"
#include "LumoFramework/Scripts/Tools/ArrayHelper.h"
#include "LumoFramework/Scripts/Tools/ColorHelper.h"
#include "LumoFramework/Scripts/Tools/EnumHelper.h"
#include "LumoFramework/Scripts/Tools/ListHelper.h"
#include "LumoFramework/Scripts/Tools/RegexHelper.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

using Engine::LogType;
using Lumo::EnumHelper;
using Lumo::ListHelper;
using Lumo::RegexHelper;

namespace HelpersTests
{
enum class Suit
{
    Bamboo,
    Circle,
    Character,
    Wind,
};
// C++ cannot list enumerators by itself, so the names are repeated here to give the random helpers
// a set to draw from. Keep both lists in step.
ENGINE_ENUM(Suit, Bamboo, Circle, Character, Wind)
} // namespace HelpersTests

namespace
{

using HelpersTests::Suit;

class HelpersTest : public ::testing::Test
{
protected:
    // The reset on both sides keeps objects such as the animator's game object from leaking
    // between tests.
    void SetUp() override { Engine::World::Reset(); }
    void TearDown() override { Engine::World::Reset(); }
    Engine::Debug::Capture capture;
};

TEST_F(HelpersTest, RandomEnumsRespectExclusionsAndCounts)
{
    // The result is random, so one draw could pass by luck; repeating it makes a broken exclusion
    // show up almost surely.
    for (int i = 0; i < 50; ++i)
    {
        Suit one = EnumHelper::GetRandomEnum<Suit>({Suit::Bamboo, Suit::Wind});
        EXPECT_TRUE(one == Suit::Circle || one == Suit::Character);
        EXPECT_NE(EnumHelper::GetRandomEnum(Suit::Circle), Suit::Circle);
    }
    auto all = EnumHelper::GetRandomEnumByCount<Suit>(4, {});
    ASSERT_TRUE(all.has_value());
    // A set drops duplicates, so size 4 proves that each value was drawn once.
    EXPECT_EQ(std::set<Suit>(all->begin(), all->end()).size(), 4u);
    auto two = EnumHelper::GetRandomEnumByCount<Suit>(2, {Suit::Wind});
    ASSERT_EQ(two->size(), 2u);
    EXPECT_EQ(std::count(two->begin(), two->end(), Suit::Wind), 0);
    // Asking for more than the enum holds gives an empty optional. Asking for more than the
    // exclusions leave, here 3 with 4 - 2 = 2 left, throws instead.
    EXPECT_FALSE(EnumHelper::GetRandomEnumByCount<Suit>(5, {}).has_value());
    EXPECT_THROW(EnumHelper::GetRandomEnumByCount<Suit>(3, {Suit::Wind, Suit::Bamboo}), std::invalid_argument);
    EXPECT_THROW(EnumHelper::GetRandomEnum<Suit>({Suit::Bamboo, Suit::Circle, Suit::Character, Suit::Wind}),
                 std::invalid_argument);
}

TEST_F(HelpersTest, ListHelpersAnswerDefaultsOutsideTheirInput)
{
    Engine::Args array(std::string("a"), 7, std::string("c"));
    EXPECT_EQ(ListHelper::TryGet<std::string>(array, 0), "a");
    EXPECT_EQ(ListHelper::TryGet<std::string>(array, 5), "");
    EXPECT_EQ(ListHelper::TryGet<std::string>(array, -1), "");
    // Index 1 holds an int, so a request for a string gets the default, just like an index out of
    // range. None of these misses may log.
    EXPECT_EQ(ListHelper::TryGet<std::string>(array, 1), "");
    EXPECT_EQ(ListHelper::TryGet<int>(array, 1), 7);
    EXPECT_EQ(capture.lines().size(), 0u);

    EXPECT_EQ(ListHelper::Random(std::vector<int>{}), 0);
    EXPECT_EQ(ListHelper::Random(std::vector<std::string>{"only"}), "only");

    std::vector<std::vector<int>> nested{{1, 2}, {3}};
    // The source is passed by pointer, which lets null be answered with an empty optional.
    // Changing the inner vector afterwards proves that the nested level was copied too.
    auto copy = ListHelper::DeepClone(&nested);
    nested[0][0] = 9;
    EXPECT_EQ((*copy)[0][0], 1);
    EXPECT_FALSE(ListHelper::DeepClone<int>(nullptr).has_value());
}

TEST_F(HelpersTest, ProcessStringReplacesEveryPlaceOfARegisteredMarker)
{
    RegexHelper helper;
    EXPECT_EQ(helper.Key2Value("<name>"), "<name>");
    helper.RegisterKeyProcess("<name>", [] { return std::string("Mei"); });
    // A second registration of the same marker warns and is dropped: the cases below still expect
    // Mei.
    helper.RegisterKeyProcess("<name>", [] { return std::string("Other"); });
    EXPECT_TRUE(capture.Contains(LogType::Warning, "Already Register Key Process:<name>"));
    helper.RegisterKeyProcess("<n>", [] { return std::string("3"); });

    struct Case
    {
        const char* raw;
        const char* expected;
    };
    // In "a <<n> b" the first bracket stays as plain text and the marker is found from the second
    // one. Unknown and unclosed markers pass through unchanged.
    for (const Case& c : {Case{"Hi <name>, bye <name>!", "Hi Mei, bye Mei!"}, Case{"<unknown> <n>", "<unknown> 3"},
                          Case{"a <<n> b", "a <3 b"}, Case{"<name", "<name"}, Case{"", ""}})
    {
        EXPECT_EQ(helper.ProcessString(std::string(c.raw)), c.expected) << c.raw;
    }
    EXPECT_FALSE(helper.ProcessString(std::nullopt).has_value());

    helper.UnRegisterKeyProcess("<n>");
    EXPECT_EQ(helper.ProcessString(std::string("<n><name>")), "<n>Mei");
    helper.RemoveAllKeyProcess();
    EXPECT_EQ(helper.ProcessString(std::string("<name>")), "<name>");
}

TEST_F(HelpersTest, ExtractNumbersJoinsEveryDigitRun)
{
    // The runs 12 and 3 are joined as digits to 123, not added.
    EXPECT_EQ(RegexHelper::ExtractNumbers("level_12-part3"), 123);
    EXPECT_EQ(RegexHelper::ExtractNumbers("007"), 7);
    EXPECT_THROW(RegexHelper::ExtractNumbers("none"), std::invalid_argument);
    EXPECT_THROW(RegexHelper::ExtractNumbers("9999999999"), std::out_of_range);
}

TEST_F(HelpersTest, ColoursArraysAndAnimatorLengths)
{
    // The last two hex digits are alpha: 80 is 128. Invalid hex digits give a fully transparent
    // black rather than an exception.
    EXPECT_EQ(Lumo::ColorHelper::GetColor("#FF000080"), Engine::Color::FromBytes(255, 0, 0, 128));
    EXPECT_EQ(Lumo::ColorHelper::GetColor("red"), Engine::Color(1, 0, 0, 1));
    EXPECT_EQ(Lumo::ColorHelper::GetColor("#GG0000"), Engine::Color(0, 0, 0, 0));

    auto grown = Lumo::ArrayHelper::Add({{1, 2}}, {3, 4});
    ASSERT_EQ(grown.size(), 2u);
    EXPECT_EQ(grown[1].x, 3);

    auto* animator = Engine::GameObject::Create("anim")->AddComponent<Engine::Animator>();
    EXPECT_EQ(Lumo::AnimatorHelper::GetAnimatorLength(animator, "pop"), 0.0f);
    auto clip = Engine::KeyframeClip::Parse(R"({"duration": 1.5, "tracks": []})", "pop");
    ASSERT_NE(clip, nullptr);
    // The local variable keeps ownership of the clip, so it has to outlive the length queries
    // below.
    animator->clip = clip.get();
    EXPECT_EQ(Lumo::AnimatorHelper::GetAnimatorLength(animator, "pop"), 1.5f);
    // Clip names are compared with case, so "Pop" does not find "pop".
    EXPECT_EQ(Lumo::AnimatorHelper::GetAnimatorLength(animator, "Pop"), 0.0f);
    EXPECT_EQ(Lumo::AnimatorHelper::GetAnimatorLength(nullptr, "pop"), 0.0f);
}

} // namespace
