/*
 * Takes objects from a pool and gives them back, checking the limits, the order of reuse and the
 * reset on return. Item counts its resets and stores the flag by which the pool recognises an
 * object it already holds. The object returned last is handed out first. The final test does the
 * same for pooled vectors.
 */
#include "FrameworkTest.h"
#include "LumoFramework/Scripts/Framework/ObjectPoolModule/ListPool.h"
#include "LumoFramework/Scripts/Framework/ObjectPoolModule/ObjectPool.h"

#include <memory>
#include <set>

namespace
{

class Item : public Lumo::ICacheAble
{
public:
    void OnCacheReset() override
    {
        ++resets;
        value = 0;
    }
    // True while the object lies idle in the pool and false while it is in use.
    bool cacheFlag() const override { return flag; }
    void SetCacheFlag(bool v) override { flag = v; }

    int resets = 0;
    int value = 0;
    bool flag = false;
};

using Pool = Lumo::ObjectPool<Item>;

class ObjectPoolTest : public FrameworkTest
{
};

TEST_F(ObjectPoolTest, SecondReturnOfTheSameObjectIsRefused)
{
    std::shared_ptr<Item> item = Pool::S()->Allocate();
    item->value = 5;
    EXPECT_FALSE(item->cacheFlag());
    EXPECT_TRUE(Pool::S()->Recycle(item));
    EXPECT_TRUE(item->cacheFlag());
    EXPECT_EQ(item->value, 0);
    // The flag is already set, so this return is refused before a second reset, and the count
    // stays at 1. Without that, one object could be handed out to two users.
    EXPECT_FALSE(Pool::S()->Recycle(item));
    EXPECT_FALSE(Pool::S()->Recycle(nullptr));
    EXPECT_EQ(Pool::S()->currentCount(), 1);
    EXPECT_EQ(item->resets, 1);

    EXPECT_EQ(Pool::S()->Allocate(), item);
    EXPECT_FALSE(item->cacheFlag());
}

TEST_F(ObjectPoolTest, FullPoolResetsAndRefusesTheObject)
{
    Pool::S()->SetMaxCacheCount(10);
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(Pool::S()->Recycle(std::make_shared<Item>()));
    auto eleventh = std::make_shared<Item>();
    eleventh->value = 3;
    // A full pool still resets the object but does not keep it, so the flag stays false.
    EXPECT_FALSE(Pool::S()->Recycle(eleventh));
    EXPECT_EQ(eleventh->resets, 1);
    EXPECT_EQ(eleventh->value, 0);
    EXPECT_FALSE(eleventh->cacheFlag());
    EXPECT_EQ(Pool::S()->currentCount(), 10);
}

TEST_F(ObjectPoolTest, InitFillsUpToTheLimit)
{
    struct Case
    {
        int maxCount, initCount, idle, limit;
    };
    // With limit 5 and 2 wanted, 2 lie idle; with limit 3 and 8 wanted, the limit cuts it to 3;
    // limit 0 means no limit, so all 4 are made.
    for (const Case& c : {Case{5, 2, 2, 5}, Case{3, 8, 3, 3}, Case{0, 4, 4, 0}})
    {
        Engine::World::Reset();
        Pool::S()->Init(c.maxCount, c.initCount);
        EXPECT_EQ(Pool::S()->currentCount(), c.idle) << c.maxCount << "," << c.initCount;
        EXPECT_EQ(Pool::S()->maxCacheCount(), c.limit);
        // Objects made by Init are reset once on their way into the pool and not again when handed
        // out.
        EXPECT_TRUE(Pool::S()->Allocate()->resets == 1);
    }
}

TEST_F(ObjectPoolTest, LoweringTheLimitKeepsTheEarliestReturned)
{
    std::vector<std::shared_ptr<Item>> items;
    for (int i = 0; i < 5; ++i)
    {
        items.push_back(std::make_shared<Item>());
        Pool::S()->Recycle(items.back());
    }
    // 0 lifts the limit instead of emptying the pool, so all five stay.
    Pool::S()->SetMaxCacheCount(0);
    EXPECT_EQ(Pool::S()->currentCount(), 5);
    // The three returned last are dropped. Items 0 and 1 remain and come out in reverse order.
    Pool::S()->SetMaxCacheCount(2);
    EXPECT_EQ(Pool::S()->currentCount(), 2);
    EXPECT_EQ(Pool::S()->Allocate(), items[1]);
    EXPECT_EQ(Pool::S()->Allocate(), items[0]);
}

TEST_F(ObjectPoolTest, CreationCountNeverRefusesACreation)
{
    Pool::S()->SetMaxCreateCount(3);
    std::set<Item*> made;
    // Holds on to every object, so that none is destroyed and its address used again, which would
    // make the set too small.
    std::vector<std::shared_ptr<Item>> keep;
    for (int i = 0; i < 6; ++i)
    {
        keep.push_back(Pool::S()->Allocate());
        made.insert(keep.back().get());
    }
    EXPECT_EQ(made.size(), 6u);
    EXPECT_EQ(Pool::S()->maxCreateCount(), 3);
}

TEST_F(ObjectPoolTest, ListPoolHandsBackTheRecycledStorageEmpty)
{
    std::vector<int> list = Lumo::ListPool<int>::Allocate();
    list.assign({1, 2, 3});
    // Kept only to compare addresses: the same address after recycling shows that the memory was
    // reused, although the list comes back empty.
    const int* storage = list.data();
    Lumo::ListPool<int>::Recycle(std::move(list));

    std::vector<int> again = Lumo::ListPool<int>::Allocate();
    EXPECT_TRUE(again.empty());
    EXPECT_EQ(again.data(), storage);
    // The recycled list is still in use, so this call has to supply another one, which is empty as
    // well.
    EXPECT_TRUE(Lumo::ListPool<int>::Allocate().empty());
}

} // namespace
