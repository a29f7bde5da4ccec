#pragma once
// A small deterministic generator (SplitMix64): the same master seed gives the same levels on every machine and
// standard library, whatever the thread that builds a level.
#include <cstdint>

namespace LevelGen
{

class Rng
{
public:
    explicit Rng(std::uint64_t seed) : m_State(seed) {}

    std::uint64_t Next()
    {
        std::uint64_t z = (m_State += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // A value in [0, bound); 0 for an empty range.
    int Below(int bound) { return bound <= 0 ? 0 : static_cast<int>(Next() % static_cast<std::uint64_t>(bound)); }

private:
    std::uint64_t m_State;
};

} // namespace LevelGen
