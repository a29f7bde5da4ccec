#pragma once
// Exact solver: can every slot be cleared by matching free pairs of equal group? Depth-first search over the free
// pairs with a memo of removed-slot sets already shown to be dead ends, and two cuts that lose no solution:
// - a group whose remaining tiles are all free is cleared at once (in any solution they only match each other,
//   and removing tiles never locks another, so clearing them first keeps every later move legal);
// - pairs are tried most-blocking first, which finds the constructed solutions quickly.
// The search stops after a node budget; an unfinished search proves nothing.
#include "SlotGraph.h"

#include <cstdint>
#include <unordered_set>
#include <vector>

namespace LevelGen
{

struct SolveResult
{
    bool solved = false;
    bool exhausted = false; // the node budget ran out
    std::uint64_t nodes = 0;
};

class Solver
{
public:
    // `groups` holds one group key per slot, in the graph's order.
    Solver(const SlotGraph& graph, const std::vector<int>& groups, std::uint64_t nodeBudget);

    SolveResult Solve();

private:
    bool Search(int remaining);
    void Take(int slot);
    void Put(int slot);

    const SlotGraph& m_Graph;
    std::vector<int> m_Group; // compact group index per slot
    std::vector<int> m_Left;  // tiles of each group still on the board
    int m_GroupCount = 0;
    SlotSet m_Removed;
    std::unordered_set<SlotSet, SlotSetHash> m_Dead;
    std::uint64_t m_Budget;
    std::uint64_t m_Nodes = 0;
    bool m_Exhausted = false;
};

} // namespace LevelGen
