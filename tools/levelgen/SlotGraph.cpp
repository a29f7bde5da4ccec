/*
 * Precomputes which slots block each other, so that a free test only looks through short lists.
 * The constructor compares all pairs of slots once; afterwards the graph stays unchanged and
 * callers pass in the set of removed slots.
 */
#include "SlotGraph.h"

#include <cstdlib>

namespace LevelGen
{

SlotGraph::SlotGraph(const GameScripts::Model::LevelLayers& layers)
{
    for (const auto& [key, list] : layers)
    {
        // The position in this list is the slot index, and the seed ids use the same order.
        for (const GameScripts::Model::LevelLayer& slot : list)
            m_Slots.push_back({slot.x, slot.y, key});
    }
    const size_t n = m_Slots.size();
    m_Tops.resize(n);
    m_Lefts.resize(n);
    m_Rights.resize(n);
    m_Weight.assign(n, 0);
    for (size_t i = 0; i < n; ++i)
    {
        const Slot& me = m_Slots[i];
        for (size_t j = 0; j < n; ++j)
        {
            const Slot& other = m_Slots[j];
            const int dRow = std::abs(other.row - me.row);
            const int dCol = other.col - me.col;
            // A slot compared with itself meets neither condition, so it needs no special case.
            if (other.layer > me.layer && dRow <= 1 && std::abs(dCol) <= 1)
            {
                m_Tops[i].push_back(static_cast<int>(j));
                ++m_Weight[j];
            }
            else if (other.layer == me.layer && dRow <= 1 && (dCol == 2 || dCol == -2))
            {
                (dCol < 0 ? m_Lefts : m_Rights)[i].push_back(static_cast<int>(j));
                ++m_Weight[j];
            }
        }
    }
}

bool SlotGraph::AllRemoved(const std::vector<int>& slots, const SlotSet& removed)
{
    // An empty list returns true, so a slot with no neighbour on one side counts as open there.
    for (int s : slots)
    {
        if (!removed.Has(s))
            return false;
    }
    return true;
}

bool SlotGraph::IsFree(int i, const SlotSet& removed) const
{
    const size_t at = static_cast<size_t>(i);
    return AllRemoved(m_Tops[at], removed) && (AllRemoved(m_Lefts[at], removed) || AllRemoved(m_Rights[at], removed));
}

bool SlotGraph::Overlap(const GameScripts::Model::LevelLayer& a, const GameScripts::Model::LevelLayer& b)
{
    return std::abs(a.x - b.x) <= 1 && std::abs(a.y - b.y) <= 1;
}

} // namespace LevelGen
