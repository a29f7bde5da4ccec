/*
 * Checks a binary heap of shared elements in both sort modes: growth, bulk building, removal by
 * slot, moving an element after its key changed, and empty or null input. Item supplies the key
 * and stores the slot number that the heap writes into it. Tests fill a heap through MakeItem,
 * check its structure with ExpectValid, then drain it with PopAll to check the order. ExpectValid
 * has to come before PopAll, which leaves the heap empty.
 */
#include "LumoFramework/Scripts/Tools/BinaryHeap.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <vector>

namespace
{

using Lumo::BinaryHeap;
using Lumo::eBinaryHeapBuildMode;
using Lumo::eBinaryHeapSortMode;

// Plain storage for key and slot: neither setter tells a heap anything, so a test that calls
// SetSortScore on an element already in a heap must follow it with RebuildHeap or RebuildAtIndex.
struct Item : Lumo::IBinaryHeapElement
{
    explicit Item(float score, int id = 0) : score(score), id(id) {}
    float sortScore() const override { return score; }
    void SetSortScore(float value) override { score = value; }
    int heapIndex() const override { return index; }
    void SetHeapIndex(int value) override { index = value; }

    float score;
    int id;
    // -1 is no valid slot, since slots run from 1, so ExpectValid notices a heap that never wrote
    // the index.
    int index = -1;
};

using ItemPtr = std::shared_ptr<Item>;
using Heap = BinaryHeap<Item>;

ItemPtr MakeItem(float score, int id = 0)
{
    return std::make_shared<Item>(score, id);
}

// Order and index invariant: every element sits below a parent that is not worse, and knows its slot.
void ExpectValid(const Heap& heap)
{
    // Slot 0 holds no element, so the walk starts at 1 and the parent of slot n is n / 2 in
    // integer division: slots 6 and 7 both hang under 3.
    for (int slot = 1; slot <= heap.count(); ++slot)
    {
        const ItemPtr item = heap.GetElement(slot);
        ASSERT_TRUE(item);
        EXPECT_EQ(item->heapIndex(), slot);
        if (slot > 1)
        {
            const float parent = heap.GetElement(slot / 2)->sortScore();
            if (heap.sortMode() == eBinaryHeapSortMode::kMin)
                EXPECT_LE(parent, item->sortScore()) << "slot " << slot;
            else
                EXPECT_GE(parent, item->sortScore()) << "slot " << slot;
        }
    }
}

std::vector<float> PopAll(Heap& heap)
{
    std::vector<float> scores;
    while (heap.HasValue())
        scores.push_back(heap.Pop()->sortScore());
    return scores;
}

TEST(BinaryHeap, GrowthFollowsTheFactorFromEachStartSize)
{
    struct Case
    {
        int start;
        std::vector<int> lengths;
    };
    // Each length is the previous one times 1.6, rounded to the nearest integer: 128 gives 204.8,
    // so 205; 10 goes to 16, then 25.6 to 26, 41.6 to 42 and 67.2 to 67.
    for (const Case& c : {Case{128, {205, 328, 525, 840, 1344}}, Case{10, {16, 26, 42, 67}}})
    {
        Heap heap(c.start, eBinaryHeapSortMode::kMin);
        std::vector<int> seen;
        for (int i = 0; seen.size() < c.lengths.size(); ++i)
        {
            const int before = heap.length();
            heap.Insert(MakeItem(static_cast<float>(i)));
            if (heap.length() != before)
            {
                EXPECT_EQ(heap.count(), before) << "grew only once the array was full";
                seen.push_back(heap.length());
            }
        }
        EXPECT_EQ(seen, c.lengths) << "start " << c.start;
    }
}

TEST(BinaryHeap, HoldsCapacityMinusOneBeforeGrowing)
{
    Heap heap(128, eBinaryHeapSortMode::kMin);
    for (int i = 0; i < 127; ++i)
        heap.Insert(MakeItem(static_cast<float>(i)));
    EXPECT_EQ(heap.length(), 128);
    heap.Insert(MakeItem(0.5f));
    EXPECT_EQ(heap.length(), 205);
    EXPECT_EQ(heap.count(), 128);
    ExpectValid(heap);
}

TEST(BinaryHeap, PopsInKeyOrderInBothModes)
{
    std::mt19937 generator(7);
    std::uniform_real_distribution<float> scores(-100.0f, 100.0f);
    for (eBinaryHeapSortMode mode : {eBinaryHeapSortMode::kMin, eBinaryHeapSortMode::kMax})
    {
        Heap heap(4, mode);
        std::vector<float> inserted;
        for (int i = 0; i < 300; ++i)
        {
            // Rounding leaves at most 201 different keys for 300 inserts, so duplicates are
            // certain and both modes are tested with ties.
            inserted.push_back(std::round(scores(generator)));
            heap.Insert(MakeItem(inserted.back()));
        }
        ExpectValid(heap);
        std::vector<float> expected = inserted;
        if (mode == eBinaryHeapSortMode::kMin)
            std::sort(expected.begin(), expected.end());
        else
            std::sort(expected.rbegin(), expected.rend());
        EXPECT_EQ(PopAll(heap), expected);
    }
}

TEST(BinaryHeap, BulkInsertBuildsTheSameOrderEitherWay)
{
    std::vector<ItemPtr> items;
    // 37 and 50 share no factor, so the keys are 0 to 49, each once, in scrambled order.
    for (int i = 0; i < 50; ++i)
        items.push_back(MakeItem(static_cast<float>((i * 37) % 50)));
    for (eBinaryHeapBuildMode build : {eBinaryHeapBuildMode::kN, eBinaryHeapBuildMode::kNLog})
    {
        Heap heap(10, eBinaryHeapSortMode::kMin);
        // One element is present before the bulk insert, so the build has to take in existing
        // content; 25.5 belongs between 25 and 26.
        heap.Insert(MakeItem(25.5f));
        heap.Insert(items, build);
        EXPECT_EQ(heap.count(), 51);
        ExpectValid(heap); // every element, leaves included, knows its slot
        const std::vector<float> popped = PopAll(heap);
        EXPECT_TRUE(std::is_sorted(popped.begin(), popped.end()));
    }
}

TEST(BinaryHeap, ConstructingFromAnArraySizesItExactly)
{
    std::vector<ItemPtr> items = {MakeItem(3), MakeItem(1), MakeItem(2)};
    Heap heap(items, eBinaryHeapSortMode::kMin);
    // Three elements plus the unused slot 0.
    EXPECT_EQ(heap.length(), 4);
    EXPECT_EQ(heap.Top()->sortScore(), 1.0f);
    ExpectValid(heap);
}

TEST(BinaryHeap, EqualKeysKeepTheFirstOnTop)
{
    Heap heap(10, eBinaryHeapSortMode::kMin);
    for (int id = 0; id < 6; ++id)
        heap.Insert(MakeItem(1.0f, id));
    EXPECT_EQ(heap.Top()->id, 0);
    std::vector<int> ids;
    while (heap.HasValue())
        ids.push_back(heap.Pop()->id);
    // Among equal keys only the first top is fixed; the ids are sorted because the order of the
    // later pops is not part of the check.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST(BinaryHeap, EmptyHeapAnswersNothing)
{
    Heap heap(10, eBinaryHeapSortMode::kMin);
    EXPECT_FALSE(heap.HasValue());
    EXPECT_EQ(heap.Pop(), nullptr);
    EXPECT_EQ(heap.Top(), nullptr);
    EXPECT_EQ(heap.GetElement(1), nullptr);
}

TEST(BinaryHeap, NullElementsAreRefusedAndChangeNothing)
{
    Heap heap(10, eBinaryHeapSortMode::kMin);
    heap.Insert(MakeItem(2));
    try
    {
        heap.Insert(ItemPtr());
        FAIL() << "no error";
    }
    catch (const std::invalid_argument& e)
    {
        EXPECT_STREQ(e.what(), "BinaryHeap Not Support Insert Null Object");
    }
    // The valid element comes first and has a smaller key than 2, so a heap that inserted it
    // before finding the null would show count 2 and top 1.
    const std::vector<ItemPtr> withNull = {MakeItem(1), nullptr};
    EXPECT_THROW(heap.Insert(withNull, eBinaryHeapBuildMode::kN), std::invalid_argument);
    EXPECT_EQ(heap.count(), 1);
    EXPECT_EQ(heap.Top()->sortScore(), 2.0f);
}

TEST(BinaryHeap, RemoveAtLastOnlyShortensAndOutOfRangeDoesNothing)
{
    Heap heap(10, eBinaryHeapSortMode::kMin);
    // No insert has to move up: 7 lands in slot 4 under the 5 in slot 2, so slot 4 is the last
    // one.
    for (float s : {1.0f, 5.0f, 3.0f, 7.0f})
        heap.Insert(MakeItem(s));
    const ItemPtr last = heap.GetElement(4);
    heap.RemoveAt(4);
    EXPECT_EQ(heap.count(), 3);
    EXPECT_EQ(heap.GetElement(4), nullptr);
    EXPECT_EQ(last.use_count(), 1) << "the heap keeps no reference to a removed element";
    heap.RemoveAt(0);
    heap.RemoveAt(9);
    EXPECT_EQ(heap.count(), 3);
    ExpectValid(heap);
}

TEST(BinaryHeap, RemoveAtAKnownElementKeepsTheOrder)
{
    Heap heap(10, eBinaryHeapSortMode::kMin);
    std::vector<ItemPtr> items;
    for (int i = 0; i < 20; ++i)
    {
        items.push_back(MakeItem(static_cast<float>((i * 7) % 20)));
        heap.Insert(items.back());
    }
    heap.RemoveAt(items[3]->heapIndex());
    // The slot is read only now because the first removal may have moved this element. items[11]
    // has key 77 % 20 = 17, and items[3] had 21 % 20 = 1.
    heap.RemoveAt(items[11]->heapIndex());
    ExpectValid(heap);
    const std::vector<float> popped = PopAll(heap);
    EXPECT_EQ(popped.size(), 18u);
    EXPECT_TRUE(std::is_sorted(popped.begin(), popped.end()));
    EXPECT_EQ(std::count(popped.begin(), popped.end(), items[3]->sortScore()), 0);
}

TEST(BinaryHeap, RebuildAfterAKeyChangeMovesUpOrDown)
{
    Heap heap(10, eBinaryHeapSortMode::kMin);
    std::vector<ItemPtr> items;
    for (int i = 1; i <= 15; ++i)
    {
        items.push_back(MakeItem(static_cast<float>(i * 10)));
        heap.Insert(items.back());
    }
    // Ascending inserts leave key 10 * n in slot n, so slot 12 holds 120 and has to climb through
    // slots 6 and 3 to reach slot 1.
    const ItemPtr deep = heap.GetElement(12);
    deep->SetSortScore(0.0f);
    deep->RebuildHeap(heap);
    EXPECT_EQ(heap.Top(), deep);

    const ItemPtr top = heap.Top();
    top->SetSortScore(1000.0f);
    heap.RebuildAtIndex(top->heapIndex());
    // With 15 elements, slots 8 to 15 have no children.
    EXPECT_GT(top->heapIndex(), 7) << "sank to a leaf";
    ExpectValid(heap);
}

TEST(BinaryHeap, SortSwitchesTheOrder)
{
    Heap heap(10, eBinaryHeapSortMode::kMin);
    for (float s : {4.0f, 9.0f, 1.0f, 6.0f, 2.0f})
        heap.Insert(MakeItem(s));
    heap.Sort(eBinaryHeapSortMode::kMax);
    EXPECT_EQ(heap.Top()->sortScore(), 9.0f);
    ExpectValid(heap);
    EXPECT_EQ(PopAll(heap), (std::vector<float>{9, 6, 4, 2, 1}));
}

TEST(BinaryHeap, ClearReturnsToTenSlots)
{
    Heap heap(128, eBinaryHeapSortMode::kMin);
    for (int i = 0; i < 300; ++i)
        heap.Insert(MakeItem(static_cast<float>(i)));
    heap.Clear();
    EXPECT_FALSE(heap.HasValue());
    // The length falls back to 10 and not to the start size: here it began at 128 and had grown to
    // 328.
    EXPECT_EQ(heap.length(), 10);
    heap.Insert(MakeItem(1));
    EXPECT_EQ(heap.Top()->sortScore(), 1.0f);
}

} // namespace
