/*
 * A shared draw first advances the one process-wide state in Step() and then hands the new state
 * to IntFrom, LongFrom or FloatFrom, which map it into the requested range without touching shared
 * data. The seeded overloads replace Step() with CalSeed and use the same mapping, so equal seeds
 * and bounds give equal results.
 */
#include "LumoFramework/Scripts/Tools/RandomHelper.h"

#include <chrono>
#include <ctime>

namespace Lumo
{

namespace
{

constexpr uint32_t kMultiplier = 214013u;
constexpr uint32_t kIncrement = 2531011u;
// 100-ns ticks from 0001-01-01 to 1970-01-01.
constexpr int64_t kUnixEpochTicks = 621355968000000000LL;

// Unsigned arithmetic makes the wrap well defined; the same sum in signed ints would be undefined
// on overflow.
uint32_t Next(uint32_t state)
{
    return state * kMultiplier + kIncrement;
}

// Low 32 bits of the local clock in 100-ns ticks since 0001-01-01.
uint32_t ClockSeed()
{
    const auto now = std::chrono::system_clock::now();
    const int64_t unixTicks =
        std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count() / 100;
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // tm_gmtoff is in seconds east of UTC, and a second has 10,000,000 ticks: one hour ahead adds
    // 36,000,000,000.
    const int64_t offsetTicks = static_cast<int64_t>(local.tm_gmtoff) * 10000000LL;
    return static_cast<uint32_t>(static_cast<uint64_t>(unixTicks + kUnixEpochTicks + offsetTicks));
}

// s XOR (s >> 15, sign copied in): the sign bit always cancels, so the result lies in [0, 2^31).
int32_t Mix(int32_t s)
{
    return s ^ (s >> 15);
}

} // namespace

// A function-local static is initialised once, on first use and thread-safely, so draws made
// during static initialisation elsewhere also find a seeded state.
std::atomic<uint32_t>& RandomHelper::State()
{
    static std::atomic<uint32_t> state{ClockSeed()};
    return state;
}

int RandomHelper::Step()
{
    std::atomic<uint32_t>& state = State();
    uint32_t current = state.load(std::memory_order_relaxed);
    uint32_t next = Next(current);
    // A failed exchange loads the state another thread stored into `current`, so `next` must be
    // computed afresh from it. Relaxed order is enough because the state guards no other data.
    while (!state.compare_exchange_weak(current, next, std::memory_order_relaxed))
        next = Next(current);
    return static_cast<int32_t>(next);
}

int RandomHelper::seed()
{
    return static_cast<int32_t>(State().load(std::memory_order_relaxed));
}

// Passing seed() here gives the state the next shared draw will use, provided no other draw comes
// between.
int RandomHelper::CalSeed(int inputSeed)
{
    return static_cast<int32_t>(Next(static_cast<uint32_t>(inputSeed)));
}

// `max` is exclusive. State 37 with bounds 10 and 20 mixes to 37, leaves remainder 7 and gives 17.
int RandomHelper::IntFrom(int state, int min, int max)
{
    if (max <= min)
        return min;
    const int32_t t = Mix(state);
    const int32_t width = static_cast<int32_t>(static_cast<uint32_t>(max) - static_cast<uint32_t>(min));
    // t is never INT32_MIN, so t % width is defined for every width, including -1.
    const int32_t remainder = t % width;
    return static_cast<int32_t>(static_cast<uint32_t>(min) + static_cast<uint32_t>(remainder));
}

int64_t RandomHelper::LongFrom(int state, int64_t min, int64_t max)
{
    if (max <= min)
        return min;
    const int64_t t = Mix(state);
    const int64_t width = static_cast<int64_t>(static_cast<uint64_t>(max) - static_cast<uint64_t>(min));
    const int64_t remainder = t % width;
    return static_cast<int64_t>(static_cast<uint64_t>(min) + static_cast<uint64_t>(remainder));
}

float RandomHelper::FloatFrom(int state, float min, float max)
{
    // Written as a negation so that a NaN bound, which fails the comparison, also returns min.
    if (!(max > min))
        return min;
    // The upper 16 bits run from 0 to 65535 and scale to 0 through 1, so max itself can come out,
    // unlike in the integer draws.
    const float top16 = static_cast<float>(static_cast<uint32_t>(state) >> 16);
    const float scale = precisionFactor * top16;
    const float width = max - min;
    const float offset = width * scale;
    return min + offset;
}

int RandomHelper::Range(int min, int max)
{
    return IntFrom(Step(), min, max);
}

int64_t RandomHelper::Range(int64_t min, int64_t max)
{
    return LongFrom(Step(), min, max);
}

float RandomHelper::Range(float min, float max)
{
    return FloatFrom(Step(), min, max);
}

int RandomHelper::Range(int min, int max, int newSeed)
{
    return IntFrom(CalSeed(newSeed), min, max);
}

float RandomHelper::Range(float min, float max, int newSeed)
{
    return FloatFrom(CalSeed(newSeed), min, max);
}

} // namespace Lumo
