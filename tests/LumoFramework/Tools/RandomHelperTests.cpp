/*
 * Pins down a random generator that advances a 32-bit state by one multiply and add, and derives
 * integer, 64-bit and float draws from the new state. Calls with a seed compute from that seed
 * alone, while calls without one step a state shared by the whole process. The tests never reset
 * that state: they read it before drawing and predict the next value with CalSeed. Extreme states
 * are reached by inverting the step, which gives the seed that leads to a wanted state.
 */
#include "LumoFramework/Scripts/Tools/RandomHelper.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <thread>
#include <vector>

namespace
{

using Lumo::RandomHelper;

// The seed whose next state is `state`: inverts state = seed * 214013 + 2531011 modulo 2^32.
int SeedBefore(uint32_t state)
{
    // An odd number is its own inverse modulo 8, so the start value has 3 correct bits. Each round
    // doubles them: 3, 6, 12, 24, 48, which passes 32 in the fourth round.
    uint32_t inverse = 214013u; // Newton iteration for the inverse of an odd number modulo 2^32
    for (int i = 0; i < 5; ++i)
        inverse *= 2u - 214013u * inverse;
    return static_cast<int>((state - 2531011u) * inverse);
}

TEST(RandomHelper, WorkedValues)
{
    EXPECT_EQ(RandomHelper::CalSeed(0), 2531011);
    EXPECT_EQ(RandomHelper::Range(0, 10, 0), 8);
    // From seed 0 the next state is 2531011. Its upper 16 bits are 38, and the float draw divides
    // them by 65535.
    EXPECT_EQ(RandomHelper::Range(0.0f, 1.0f, 0), 38.0f / 65535.0f);
    EXPECT_NEAR(RandomHelper::Range(0.0f, 1.0f, 0), 0.00057984f, 1e-8f);
    EXPECT_EQ(RandomHelper::Range(0, 100, 1), 79);
    // 12345 * 214013 + 2531011 is 2644521496, which is above the int maximum and wraps to this
    // negative value by subtracting 2^32.
    EXPECT_EQ(RandomHelper::CalSeed(12345), -1650445800);
    EXPECT_EQ(RandomHelper::Range(0, 100, 12345), 80);
}

TEST(RandomHelper, EveryDrawStepsTheStateOnceEvenForAnEmptyRange)
{
    struct Case
    {
        const char* name;
        void (*draw)();
    };
    // Covers ranges with nothing to choose from: equal, reversed and NaN bounds return the lower
    // bound. They must still consume one step, so the sequence does not depend on the bounds.
    const Case cases[] = {
        {"Range(5,5)", [] { EXPECT_EQ(RandomHelper::Range(5, 5), 5); }},
        {"Range(3,1)", [] { EXPECT_EQ(RandomHelper::Range(3, 1), 3); }},
        {"Range(0,10)", [] { RandomHelper::Range(0, 10); }},
        {"Range(2f,2f)", [] { EXPECT_EQ(RandomHelper::Range(2.0f, 2.0f), 2.0f); }},
        {"Range(NaN,1f)", [] { EXPECT_TRUE(std::isnan(RandomHelper::Range(std::nanf(""), 1.0f))); }},
        {"Range(0f,NaN)", [] { EXPECT_EQ(RandomHelper::Range(0.0f, std::nanf("")), 0.0f); }},
        {"Range(7L,7L)", [] { EXPECT_EQ(RandomHelper::Range(int64_t{7}, int64_t{7}), 7); }},
    };
    for (const Case& c : cases)
    {
        const int before = RandomHelper::seed();
        c.draw();
        EXPECT_EQ(RandomHelper::seed(), RandomHelper::CalSeed(before)) << c.name;
    }
}

TEST(RandomHelper, UnseededDrawMatchesTheSeededFormOfTheCurrentState)
{
    const int state = RandomHelper::seed();
    // The seeded call only predicts and leaves the state alone, so the unseeded call after it
    // starts from the same state. The float half has to read the state again because the integer
    // draw has stepped it.
    const int expectedInt = RandomHelper::Range(-50, 50, state);
    EXPECT_EQ(RandomHelper::Range(-50, 50), expectedInt);
    const float expectedFloat = RandomHelper::Range(-1.0f, 3.0f, RandomHelper::seed());
    EXPECT_EQ(RandomHelper::Range(-1.0f, 3.0f), expectedFloat);
}

TEST(RandomHelper, SeededDrawsRepeatAndLeaveTheSharedStateAlone)
{
    const int before = RandomHelper::seed();
    const int first = RandomHelper::Range(0, 1000, 424242);
    EXPECT_EQ(RandomHelper::Range(0, 1000, 424242), first);
    EXPECT_EQ(RandomHelper::Range(0.0f, 5.0f, 99), RandomHelper::Range(0.0f, 5.0f, 99));
    EXPECT_EQ(RandomHelper::seed(), before);
}

TEST(RandomHelper, IntegerDrawsStayInRangeAlsoForNegativeStates)
{
    int negativeStates = 0;
    for (int seed = -5000; seed < 5000; seed += 7)
    {
        // Counts the states that are negative as an int, so that the check after the loop proves
        // the sweep really covered that case.
        negativeStates += RandomHelper::CalSeed(seed) < 0 ? 1 : 0;
        const int value = RandomHelper::Range(-3, 4, seed);
        EXPECT_GE(value, -3);
        EXPECT_LT(value, 4);
    }
    EXPECT_GT(negativeStates, 0);
    // As an int this state is the minimum, which has no positive counterpart. The next line uses
    // the state that reads as -1.
    EXPECT_EQ(RandomHelper::Range(0, 1, SeedBefore(0x80000000u)), 0);
    EXPECT_GE(RandomHelper::Range(0, 100, SeedBefore(0xFFFFFFFFu)), 0);
    // A width that overflows 32 bits still lands inside the range.
    const int wide = RandomHelper::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), 3);
    EXPECT_GE(wide, std::numeric_limits<int>::min());
    EXPECT_LT(wide, std::numeric_limits<int>::max());
}

TEST(RandomHelper, RangeZeroToOneAlwaysDrawsZero)
{
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(RandomHelper::Range(0, 1), 0);
}

TEST(RandomHelper, FloatDrawReachesBothEnds)
{
    EXPECT_EQ(RandomHelper::Range(0.0f, 1.0f, SeedBefore(0x0000ABCDu)), 0.0f);
    EXPECT_EQ(RandomHelper::Range(0.0f, 1.0f, SeedBefore(0xFFFF1234u)), 1.0f);
    // The upper half 0xFFFF gives the fraction 65535 / 65535 = 1, so the result is 2 + 2 * 1.
    // Unlike integer draws, float draws include the upper bound.
    EXPECT_EQ(RandomHelper::Range(2.0f, 4.0f, SeedBefore(0xFFFF0000u)), 4.0f);
}

TEST(RandomHelper, LongDrawUsesTheSameMixedState)
{
    // With a width of 2^31 the integer draw gives min + t, exposing the mixed state t.
    const int64_t t = int64_t{RandomHelper::Range(std::numeric_limits<int>::min(), 0, RandomHelper::seed())} -
                      std::numeric_limits<int>::min();
    // t is below 2^31, so the remainder by 2^40 leaves it unchanged. The seeded draw above did not
    // step the state, so the draw below uses the same t.
    const int64_t expected = t % (int64_t{1} << 40);
    EXPECT_EQ(RandomHelper::Range(int64_t{0}, int64_t{1} << 40), expected) << "results never exceed min + 2^31 - 1";
}

// Four threads draw at once: the state must end exactly as many steps ahead as there were draws.
TEST(RandomHelper, ConcurrentDrawsNeverLoseOrShareAStep)
{
    constexpr int kThreads = 4;
    constexpr int kDraws = 50000;
    const int start = RandomHelper::seed();
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back(
            []
            {
                for (int i = 0; i < kDraws; ++i)
                    RandomHelper::Range(0, 100);
            });
    for (std::thread& thread : threads)
        thread.join();
    // The order of the threads does not matter because every draw applies the same step. Replaying
    // 200000 steps gives the only acceptable end state: the sequence repeats only after 2^32
    // steps, so a lost step cannot go unnoticed.
    int expected = start;
    for (int i = 0; i < kThreads * kDraws; ++i)
        expected = RandomHelper::CalSeed(expected);
    EXPECT_EQ(RandomHelper::seed(), expected);
}

} // namespace
