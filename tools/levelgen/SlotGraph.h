#pragma once
// The free rule of the board, precomputed over a level's slots in dealing order: for each slot the slots that lie
// over it (higher layer, rows and columns each within 1) and its same-layer neighbours on the left and right
// (columns exactly 2 apart, rows within 1). A slot is free when nothing over it remains and it does not have a
// remaining neighbour on both sides.
#include "GameScripts/Model/LevelInfo.h"

#include <array>
#include <cstdint>
#include <vector>

namespace LevelGen
{

// A set of slot indices; levels hold at most 256 slots.
struct SlotSet
{
    std::array<std::uint64_t, 4> words{};

    bool Has(int i) const { return (words[static_cast<size_t>(i >> 6)] >> (i & 63)) & 1u; }
    void Add(int i) { words[static_cast<size_t>(i >> 6)] |= std::uint64_t{1} << (i & 63); }
    void Remove(int i) { words[static_cast<size_t>(i >> 6)] &= ~(std::uint64_t{1} << (i & 63)); }
    bool operator==(const SlotSet&) const = default;
};

struct SlotSetHash
{
    size_t operator()(const SlotSet& set) const
    {
        std::uint64_t h = 0x9E3779B97F4A7C15ull;
        for (std::uint64_t word : set.words)
            h = (h ^ word) * 0xBF58476D1CE4E5B9ull + (h >> 29);
        return static_cast<size_t>(h);
    }
};

class SlotGraph
{
public:
    explicit SlotGraph(const GameScripts::Model::LevelLayers& layers);

    int size() const { return static_cast<int>(m_Slots.size()); }
    // Whether slot i is free once the slots in `removed` are gone.
    bool IsFree(int i, const SlotSet& removed) const;
    // How many slots i holds down (over them or beside them): removing it first tends to open the board.
    int Weight(int i) const { return m_Weight[static_cast<size_t>(i)]; }
    // Whether two slots of one layer overlap (the layouts must never produce one).
    static bool Overlap(const GameScripts::Model::LevelLayer& a, const GameScripts::Model::LevelLayer& b);

private:
    struct Slot
    {
        int row;
        int col;
        int layer;
    };
    static bool AllRemoved(const std::vector<int>& slots, const SlotSet& removed);

    std::vector<Slot> m_Slots;
    std::vector<std::vector<int>> m_Tops;
    std::vector<std::vector<int>> m_Lefts;
    std::vector<std::vector<int>> m_Rights;
    std::vector<int> m_Weight;
};

} // namespace LevelGen
