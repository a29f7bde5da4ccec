/*
 * Turns a picture id into a sprite in two steps: IconName maps id ranges to a picture name, adding
 * a test suffix or a random picture number where the range calls for it, and the card loader
 * fetches that name from the atlas. The ids have gaps, and an id in a gap falls back to the first
 * bamboo.
 */
#include "GameScripts/Helper/MahjongIconHelper.h"

#include "Engine/Core/Random.h"
#include "GameScripts/ABTest/ABTestMgr.h"
#include "GameScripts/Helper/CardResLoader.h"
#include "LumoFramework/Scripts/Framework/DebugModule/Log.h"

namespace GameScripts::Helper
{

namespace
{

constexpr const char* kAtlas = "Cards_Atlas";

// "_b" for group 2 of the test, "_c" for group 3, nothing otherwise; read at every lookup.
std::string TestSuffix(const char* test)
{
    switch (ABTestMgr::S()->GetABTestGroup(test))
    {
    case 2:
        return "_b";
    case 3:
        return "_c";
    default:
        return "";
    }
}

// A random picture of a four-picture family: a draw of 1, 2 or 3 gives that picture, 0 gives the fourth.
int RandomFamilyPicture()
{
    const int draw = Engine::Random::Range(0, 4);
    return draw == 0 ? 4 : draw;
}

} // namespace

Engine::Ref<Engine::Sprite> MahjongIconHelper::GetIconWithId(int id)
{
    return GetDefaultIcon(id);
}

Engine::Ref<Engine::Sprite> MahjongIconHelper::GetDefaultIcon(int id)
{
    std::string name = IconName(id);
    if (name.empty())
    {
        Lumo::Log::i("[GetIconWithId] Not Find ID = " + std::to_string(id));
        name = "cardface_bamboos1";
    }
    return CardResLoader::S()->GetSpriteByName(kAtlas, name);
}

std::string MahjongIconHelper::IconName(int id)
{
    static const char* const kHonours[] = {"east", "west", "south", "north", "reddragon", "whitedragon", "gerrndragon"};
    // Bamboo 1 is kept out of the range below because it has no test variants.
    if (id == 1)
        return "cardface_bamboos1";
    if (id >= 2 && id <= 9)
        return "cardface_bamboos" + std::to_string(id) + TestSuffix("TEST_Mahjong_Bamboo_V18");
    // The offset brings each suit back to 1 to 9: id 10 gives characters1, 18 gives characters9,
    // and 19 gives dots1.
    if (id >= 10 && id <= 18)
        return "cardface_characters" + std::to_string(id - 9);
    if (id >= 19 && id <= 27)
        return "cardface_dots" + std::to_string(id - 18);
    // Must stay ahead of the honours range, which also covers 33 and would add the test suffix to
    // the white dragon. Its entry in kHonours still holds index 5, so that 34 lands on index 6.
    if (id == 33)
        return "cardface_whitedragon";
    if (id >= 28 && id <= 34)
        return std::string("cardface_") + kHonours[id - 28] + TestSuffix("TEST_Mahjong_Honor_V18");
    if (id == 35)
        return "cardface_flower" + std::to_string(RandomFamilyPicture());
    if (id == 36)
        return "cardface_meditation" + std::to_string(RandomFamilyPicture());
    // These ids name one fixed picture of the family, with no draw: 350 gives flower1 and 353
    // gives flower4.
    if (id >= 350 && id <= 353)
        return "cardface_flower" + std::to_string(id - 349);
    if (id >= 360 && id <= 363)
        return "cardface_meditation" + std::to_string(id - 359);
    return "";
}

} // namespace GameScripts::Helper
