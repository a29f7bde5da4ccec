#pragma once
// The engine's random generator (xorshift128), separate from any game generator. Seeded from the system at start
// and at World::Reset; InitState makes it repeatable. Main thread only.
#include <cstdint>

namespace Engine
{

class Random
{
public:
    static void InitState(uint32_t seed);
    // [min, maxExclusive); with maxExclusive < min the range is (maxExclusive, min]; equal bounds give min.
    static int Range(int min, int maxExclusive);
    // [min, maxInclusive].
    static float Range(float min, float maxInclusive);
    // [0, 1], both ends included.
    static float value();
    static void Reset();
};

} // namespace Engine
