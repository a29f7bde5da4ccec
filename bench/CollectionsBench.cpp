// The framework's own collections at 10,000 items: the search tree with random keys, and the linked list, whose
// tail insertion and search walk the list.
#include "LumoFramework/Scripts/Tools/QelBinarySearchTree.h"
#include "LumoFramework/Scripts/Tools/QelLinkedList.h"
#include "LumoFramework/Scripts/Tools/QelStack.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <random>
#include <vector>

namespace
{

// Times whole life cycles of the tree, list and stack, each benchmark building a fresh container
// in every iteration. The tree benchmarks share RandomItems, which prepares the elements outside
// the timed loop, so tree work is measured without creating them. Results go through DoNotOptimize
// to keep the compiler from dropping the work. Throughput is reported per element, so where
// several operations run, one item stands for its full cycle.
constexpr int kItems = 10000;

struct Scored : Lumo::IBinarySearchTreeElement
{
    explicit Scored(float score) : m_Score(score) {}
    float SortScore() const override { return m_Score; }
    float m_Score;
};

std::vector<std::shared_ptr<Scored>> RandomItems()
{
    // The fixed seed gives the same keys in the same order on each run, so the tree takes the same
    // shape and timings can be compared.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> score(0.0f, 1000.0f);
    std::vector<std::shared_ptr<Scored>> items;
    for (int i = 0; i < kItems; ++i)
        items.push_back(std::make_shared<Scored>(score(random)));
    return items;
}

void BM_TreeInsert(benchmark::State& state)
{
    auto items = RandomItems();
    for (auto _ : state)
    {
        Lumo::QelBinarySearchTree<Scored> tree;
        // The tree goes out of scope inside the loop, so tearing it down is timed along with the
        // insertion.
        tree.Insert(items);
        benchmark::DoNotOptimize(tree.root());
    }
    state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_TreeInsert);

void BM_TreeFindVisitAndRemove(benchmark::State& state)
{
    auto items = RandomItems();
    for (auto _ : state)
    {
        Lumo::QelBinarySearchTree<Scored> tree;
        tree.Insert(items);
        int found = 0;
        for (const auto& item : items)
            found += tree.Find(tree.root(), item) != nullptr;
        float sum = 0;
        tree.Accept([&](const std::shared_ptr<Scored>& item) { sum += item->SortScore(); });
        // Removal follows insertion order, not score order, so nodes are taken from varied places
        // in the tree.
        for (const auto& item : items)
            tree.Remove(item);
        benchmark::DoNotOptimize(found);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_TreeFindVisitAndRemove);

void BM_ListInsertTail(benchmark::State& state)
{
    for (auto _ : state)
    {
        Lumo::QelLinkedList<int> list;
        for (int i = 0; i < kItems; ++i)
            list.InsertTail(i);
        benchmark::DoNotOptimize(list.TailData());
    }
    state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_ListInsertTail);

void BM_ListInsertHeadQueryAndRemove(benchmark::State& state)
{
    for (auto _ : state)
    {
        Lumo::QelLinkedList<int> list;
        for (int i = 0; i < kItems; ++i)
            list.InsertHead(i);
        // Item 0 was inserted first and pushed back by the other 9,999, so it sits in the last
        // node.
        benchmark::DoNotOptimize(list.Query(0));
        for (int i = 0; i < kItems; ++i)
            list.RemoveHead();
    }
    state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_ListInsertHeadQueryAndRemove);

void BM_StackPushPop(benchmark::State& state)
{
    for (auto _ : state)
    {
        Lumo::QelStack<int> stack;
        for (int i = 0; i < kItems; ++i)
            stack.Push(i);
        // The values 0 to 9,999 add up to 49,995,000, which fits in an int.
        int sum = 0;
        while (!stack.IsEmpty())
            sum += stack.Pop();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_StackPushPop);

} // namespace
