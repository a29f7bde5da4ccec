/*
 * Produces random numbers from one shared four-word state, which each draw advances. Both Range
 * overloads and value take from the same sequence, so after InitState the results depend on the
 * order of calls.
 */
#include "Engine/Core/Random.h"

#include <random>

namespace Engine
{

namespace
{

struct State
{
    uint32_t s[4];
};

State Seeded(uint32_t seed)
{
    State st;
    st.s[0] = seed;
    for (int i = 1; i < 4; ++i)
        st.s[i] = 1812433253u * (st.s[i - 1] ^ (st.s[i - 1] >> 30)) + static_cast<uint32_t>(i);
    // An all-zero state would produce zeros forever, so one bit is forced on.
    if ((st.s[0] | st.s[1] | st.s[2] | st.s[3]) == 0)
        st.s[3] = 1;
    return st;
}

State& S()
{
    static State state = Seeded(std::random_device{}());
    return state;
}

uint32_t Next()
{
    State& st = S();
    uint32_t t = st.s[0] ^ (st.s[0] << 11);
    st.s[0] = st.s[1];
    st.s[1] = st.s[2];
    st.s[2] = st.s[3];
    st.s[3] = st.s[3] ^ (st.s[3] >> 19) ^ t ^ (t >> 8);
    return st.s[3];
}

} // namespace

void Random::InitState(uint32_t seed)
{
    S() = Seeded(seed);
}

int Random::Range(int min, int maxExclusive)
{
    if (min == maxExclusive)
        return min;
    if (min < maxExclusive)
    {
        // Computed in 64 bits because the distance between two ints can exceed an int.
        uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - min);
        return static_cast<int>(min + static_cast<int64_t>(Next() % span));
    }
    uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(min) - maxExclusive);
    // Counts down from min: Range(5, 2) has a span of 3 and gives 5, 4 or 3.
    return static_cast<int>(min - static_cast<int64_t>(Next() % span));
}

float Random::Range(float min, float maxInclusive)
{
    return min + (maxInclusive - min) * value();
}

float Random::value()
{
    // Keeps 23 bits, which a float holds exactly; all bits set gives exactly 1.
    return static_cast<float>(Next() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu);
}

void Random::Reset()
{
    S() = Seeded(std::random_device{}());
}

} // namespace Engine
