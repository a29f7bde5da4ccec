/*
 * Checks the panel registry end to end: a panel name is hashed to an id, and reading a class's
 * declared config enters that id in a table, where later lookups find it. The table is shared
 * static state, so the fixture resets the world before and after each test; without that, one
 * test's entries would be found by the next.
 */
#include "Engine/Core/World.h"
#include "LumoFramework/Scripts/Framework/UIModule/EngineUI.h"
#include "LumoFramework/Scripts/Framework/UIModule/UIDataTable.h"
#include "LumoFramework/Scripts/Framework/UIModule/UIInfoConfigAttribute.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using Lumo::EngineUI;
using Lumo::UIDataTable;
using Lumo::UIInfoConfigAttribute;

namespace
{

class UIRegistryTest : public ::testing::Test
{
protected:
    void SetUp() override { Engine::World::Reset(); }
    void TearDown() override { Engine::World::Reset(); }
};

struct Declared
{
    LUMO_UI_INFO_CONFIG(Declared, "DeclaredPanel", 7, 2)
};

struct Inherits : Declared
{
};

struct HashCase
{
    std::string name;
    int id;
};

TEST_F(UIRegistryTest, HashReproducesThePublishedIds)
{
    // The explicit length 7 keeps the embedded zero in the string; built from the literal alone it
    // would already stop at "abc" and prove nothing.
    const std::vector<HashCase> cases = {
        {"", 371857150},
        {"abc", 1099313834},
        {"HomePanel", -137618487},
        {"GamePanel", 1267200630},
        // A unit of value 0 ends the name.
        {std::string("abc\0def", 7), 1099313834},
    };
    for (const HashCase& c : cases)
        EXPECT_EQ(UIInfoConfigAttribute::StringHash(c.name), c.id) << c.name;
}

TEST_F(UIRegistryTest, OddLengthFeedsTheFirstAccumulatorOnceMore)
{
    // "ab" -> h1 = 5381*33^'a', h2 = 5381*33^'b'; "abc" changes only h1 against "ab".
    const auto h1 = static_cast<uint32_t>(((5381u * 33u) ^ 'a') * 33u ^ 'c');
    const auto h2 = static_cast<uint32_t>((5381u * 33u) ^ 'b');
    EXPECT_EQ(UIInfoConfigAttribute::StringHash("abc"), static_cast<int32_t>(h1 + h2 * 1566083941u));
}

TEST_F(UIRegistryTest, ReadingADeclarationRegistersTheClassOnce)
{
    const int id = UIInfoConfigAttribute::StringHash("DeclaredPanel");
    EXPECT_EQ(UIDataTable::Get(id), nullptr);

    UIInfoConfigAttribute attr = Declared::UIInfoConfig();
    EXPECT_EQ(attr.hashID(), id);
    EXPECT_EQ(attr.uiType(), 0);
    EXPECT_EQ(attr.cacheCount(), 2);
    Lumo::UIData* data = UIDataTable::Get(id);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->name(), "DeclaredPanel");
    EXPECT_TRUE(data->isSingleton());
    EXPECT_FALSE(data->hasPanelClassType());
    EXPECT_EQ(data->cacheCount(), 2);

    // Comparing pointers shows that a second read keeps the existing entry, so a held pointer
    // stays valid.
    Declared::UIInfoConfig();
    EXPECT_EQ(UIDataTable::Get(id), data);
}

TEST_F(UIRegistryTest, OnlyTheWritingClassIsDeclared)
{
    EXPECT_TRUE(Lumo::HasUIInfoConfig<Declared>);
    // Inherits can still call the base's static config function, so the trait must look at which
    // class wrote the declaration, not merely whether the member exists.
    EXPECT_FALSE(Lumo::HasUIInfoConfig<Inherits>);
    EXPECT_FALSE(Lumo::HasUIInfoConfig<int>);
}

TEST_F(UIRegistryTest, FirstRegistrationOfAnIdWins)
{
    UIDataTable::AddPanelDataCache(EngineUI::UIParticlePanel, 1);
    UIDataTable::AddPanelDataCache(EngineUI::UIParticlePanel, 5);
    // 100005 is the number behind UIParticlePanel, so this aims at the same entry through another
    // overload.
    UIDataTable::AddPanelData(100005, "Other", typeid(int), false, 9);
    Lumo::UIData* data = UIDataTable::Get(EngineUI::UIParticlePanel);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->uiID(), 100005);
    EXPECT_EQ(data->name(), "UIParticlePanel");
    EXPECT_EQ(data->cacheCount(), 1);
    EXPECT_TRUE(data->isSingleton());

    // Without a name, the decimal id becomes the name.
    UIDataTable::AddPanelData(42, typeid(void), false, 0);
    EXPECT_EQ(UIDataTable::Get(42)->name(), "42");
    UIDataTable::Add(nullptr);
    EXPECT_EQ(UIDataTable::Get(43), nullptr);
}

TEST_F(UIRegistryTest, CacheCountAddsTheShortCacheAndResetEmptiesTheRegistry)
{
    UIDataTable::AddPanelDataCache(7, 1);
    // The short count is added to the registered one: 1 + 2 = 3.
    UIDataTable::Get(7)->SetShortCacheCount(2);
    EXPECT_EQ(UIDataTable::Get(7)->cacheCount(), 3);

    Engine::World::Reset();
    EXPECT_EQ(UIDataTable::Get(7), nullptr);
}

} // namespace
