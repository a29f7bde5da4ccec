// Face pictures by picture id from the built card atlas, with the A/B variants and the random bonus pictures.
#include "Engine/Core/Debug.h"
#include "Engine/Core/Random.h"
#include "GameScripts/ABTest/ABTestMgr.h"
#include "GameScripts/GameServicesFixture.h"
#include "GameScripts/Helper/CardResLoader.h"
#include "GameScripts/Helper/MahjongIconHelper.h"
#include "LumoFramework/Scripts/Framework/ResModule/ResMgr.h"

#include <set>

namespace
{

using GameScripts::Helper::CardResLoader;
using GameScripts::Helper::MahjongIconHelper;

class MahjongIconHelperTest : public GameServicesTest
{
protected:
    void SetUp() override
    {
        GameServicesTest::SetUp();
        StartStore();
        Lumo::ResMgr::S()->Init();
    }

    // An empty sprite becomes "(none)", so a failed comparison prints a readable name instead of
    // following a null pointer.
    static std::string Name(int id)
    {
        auto sprite = MahjongIconHelper::GetIconWithId(id);
        return sprite ? sprite->name() : "(none)";
    }
};

TEST_F(MahjongIconHelperTest, PictureNamesFollowTheIdAndTheTestGroups)
{
    struct Case
    {
        int id;
        int bambooGroup;
        int honourGroup;
        const char* name;
    };
    // Ids 1 to 9 are bamboos, 10 to 18 characters, 19 to 27 dots and 28 to 34 honours; 350 and 360
    // begin the bonus pictures. So 18 gives 18 - 9 = 9 and 352 gives 352 - 349 = 3. Group 2 adds
    // _b and group 3 adds _c, but only to faces that have a variant: bamboo 1 and the white dragon
    // keep the plain name, and so does bamboo group 4. The names must match the atlas letter for
    // letter, gerrndragon included.
    const Case cases[] = {
        {1, 2, 0, "cardface_bamboos1"},       {5, 0, 0, "cardface_bamboos5"},      {5, 2, 0, "cardface_bamboos5_b"},
        {9, 3, 0, "cardface_bamboos9_c"},     {5, 4, 0, "cardface_bamboos5"},      {10, 2, 2, "cardface_characters1"},
        {18, 0, 0, "cardface_characters9"},   {19, 0, 0, "cardface_dots1"},        {27, 3, 3, "cardface_dots9"},
        {28, 0, 0, "cardface_east"},          {29, 0, 2, "cardface_west_b"},       {30, 0, 3, "cardface_south_c"},
        {31, 0, 0, "cardface_north"},         {32, 0, 2, "cardface_reddragon_b"},  {33, 0, 3, "cardface_whitedragon"},
        {34, 0, 3, "cardface_gerrndragon_c"}, {352, 0, 0, "cardface_flower3"},     {350, 0, 0, "cardface_flower1"},
        {363, 0, 0, "cardface_meditation4"},  {360, 0, 0, "cardface_meditation1"},
    };
    for (const Case& c : cases)
    {
        // Both groups are set for each case, because those of the case before would otherwise stay
        // in force.
        ABTestMgr::S()->SetAbTestGroup("TEST_Mahjong_Bamboo_V18", c.bambooGroup);
        ABTestMgr::S()->SetAbTestGroup("TEST_Mahjong_Honor_V18", c.honourGroup);
        EXPECT_EQ(Name(c.id), c.name) << c.id;
    }
}

TEST_F(MahjongIconHelperTest, MatchIdsOfTheBonusFamiliesShowEachPictureOfTheFamily)
{
    // The fixed seed makes the draws the same in each run, so the test cannot pass one time and
    // not the next.
    Engine::Random::InitState(7);
    std::set<std::string> flowers, meditations;
    // With 64 draws for each of the two ids, all four pictures of a family come up.
    for (int i = 0; i < 64; ++i)
    {
        flowers.insert(Name(35));
        meditations.insert(Name(36));
    }
    EXPECT_EQ(flowers,
              (std::set<std::string>{"cardface_flower1", "cardface_flower2", "cardface_flower3", "cardface_flower4"}));
    EXPECT_EQ(meditations, (std::set<std::string>{"cardface_meditation1", "cardface_meditation2",
                                                  "cardface_meditation3", "cardface_meditation4"}));
}

TEST_F(MahjongIconHelperTest, AnUnknownIdShowsTheFirstBambooAndLogsIt)
{
    // The ids lie at the edges of the valid ranges: below the first, after the last match id 36,
    // on both sides of the flowers 350 to 353, and after the last meditation 363.
    for (int id : {0, 37, 349, 354, 364})
    {
        // A new capture for each id keeps the lines of earlier ids out of the check.
        Engine::Debug::Capture log;
        EXPECT_EQ(Name(id), "cardface_bamboos1") << id;
        EXPECT_TRUE(log.Contains(Engine::LogType::Log, "[GetIconWithId] Not Find ID = " + std::to_string(id))) << id;
    }
}

TEST_F(MahjongIconHelperTest, TheAtlasLoadsOnceAndAMissingStyleStaysEmpty)
{
    auto first = MahjongIconHelper::GetIconWithId(20);
    auto second = MahjongIconHelper::GetIconWithId(21);
    ASSERT_TRUE(first && second);
    // One shared texture shows that both faces come from the same loaded atlas.
    EXPECT_EQ(first->texture(), second->texture());
    EXPECT_EQ(first->rect().width, 200);

    Engine::Debug::Capture log;
    EXPECT_FALSE(CardResLoader::S()->GetSpriteByName("No_Such_Atlas", "cardface_dots1"));
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "No_Such_Atlas"));
    // Clearing removes the first error, so the last check sees only the second request. That one
    // is also empty but silent: the failed load is reported once.
    log.Clear();
    EXPECT_FALSE(CardResLoader::S()->GetSpriteByName("No_Such_Atlas", "cardface_dots1"));
    EXPECT_FALSE(log.Contains(Engine::LogType::Error, "No_Such_Atlas"));
}

} // namespace
