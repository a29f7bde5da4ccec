/*
 * Decides by backtracking whether a board can be cleared. Solve rules out impossible inputs and
 * starts Search, which removes tiles with Take, recurses and restores them with Put. m_Removed and
 * m_Left describe the current board and must change together. Since Search undoes its own moves
 * even on success, the board is full again when Solve returns.
 */
#include "Solver.h"

#include <algorithm>
#include <map>

namespace LevelGen
{

Solver::Solver(const SlotGraph& graph, const std::vector<int>& groups, std::uint64_t nodeBudget)
    : m_Graph(graph), m_Budget(nodeBudget)
{
    // Renumbers arbitrary keys in order of first appearance, so they can index vectors: keys 7, 3,
    // 7 become 0, 1, 0.
    std::map<int, int> compact;
    for (int key : groups)
    {
        auto [it, inserted] = compact.emplace(key, m_GroupCount);
        if (inserted)
            ++m_GroupCount;
        m_Group.push_back(it->second);
    }
    m_Left.assign(static_cast<size_t>(m_GroupCount), 0);
    for (int g : m_Group)
        ++m_Left[static_cast<size_t>(g)];
}

SolveResult Solver::Solve()
{
    SolveResult result;
    // Take and Put index m_Group by slot, so its size must match the graph. A group with an odd
    // count can't be paired off, so Search is skipped.
    bool even = static_cast<int>(m_Group.size()) == m_Graph.size();
    for (int left : m_Left)
        even = even && left % 2 == 0;
    result.solved = even && Search(m_Graph.size());
    result.exhausted = m_Exhausted;
    result.nodes = m_Nodes;
    return result;
}

void Solver::Take(int slot)
{
    m_Removed.Add(slot);
    --m_Left[static_cast<size_t>(m_Group[static_cast<size_t>(slot)])];
}

void Solver::Put(int slot)
{
    m_Removed.Remove(slot);
    ++m_Left[static_cast<size_t>(m_Group[static_cast<size_t>(slot)])];
}

bool Solver::Search(int remaining)
{
    if (remaining == 0)
        return true;
    if (++m_Nodes > m_Budget)
    {
        m_Exhausted = true;
        return false;
    }
    // The removed set alone identifies a position, because the groups never change and m_Left
    // follows from it.
    if (m_Dead.contains(m_Removed))
        return false;

    std::vector<std::vector<int>> freeByGroup(static_cast<size_t>(m_GroupCount));
    for (int s = 0; s < m_Graph.size(); ++s)
    {
        if (!m_Removed.Has(s) && m_Graph.IsFree(s, m_Removed))
            freeByGroup[static_cast<size_t>(m_Group[static_cast<size_t>(s)])].push_back(s);
    }

    for (int g = 0; g < m_GroupCount; ++g)
    {
        const std::vector<int>& free = freeByGroup[static_cast<size_t>(g)];
        if (free.empty() || static_cast<int>(free.size()) != m_Left[static_cast<size_t>(g)])
            continue;
        for (int s : free)
            Take(s);
        const bool solved = Search(remaining - static_cast<int>(free.size()));
        for (int s : free)
            Put(s);
        // Put has already restored m_Removed to this node's position. A failure caused by the
        // budget is not stored, as it proves nothing.
        if (!solved && !m_Exhausted)
            m_Dead.insert(m_Removed);
        return solved;
    }

    struct Move
    {
        int a;
        int b;
        int weight;
    };
    std::vector<Move> moves;
    for (const std::vector<int>& free : freeByGroup)
    {
        for (size_t i = 0; i < free.size(); ++i)
        {
            for (size_t j = i + 1; j < free.size(); ++j)
                moves.push_back({free[i], free[j], m_Graph.Weight(free[i]) + m_Graph.Weight(free[j])});
        }
    }
    // Stable sorting keeps ties in group and slot order.
    std::stable_sort(moves.begin(), moves.end(), [](const Move& x, const Move& y) { return x.weight > y.weight; });
    for (const Move& move : moves)
    {
        Take(move.a);
        Take(move.b);
        const bool solved = Search(remaining - 2);
        Put(move.b);
        Put(move.a);
        if (solved)
            return true;
        if (m_Exhausted)
            return false;
    }
    m_Dead.insert(m_Removed);
    return false;
}

} // namespace LevelGen
