#pragma once
// The process-wide pseudo-random generator: one 32-bit state stepped by state * 214013 + 2531011 (wrapping), seeded
// once from the local clock's 100-nanosecond tick count when first used and never re-seeded.
//
// Decisions:
// - The state is a std::atomic<uint32_t> stepped by a compare-and-swap loop, so a draw from the shuffle worker and
//   one from the main thread never consume the same state and no step is lost. Lock-free, no allocation.
// - Every draw steps the state exactly once, also for an empty range (max <= min, or a NaN bound).
// - World::Reset leaves the state alone: the sequence belongs to the process, not to a scene. Tests derive
//   expectations from seed() and CalSeed.
// - Float draws round every single-precision operation on its own: each is a separate statement, and ISO C++
//   mode (no extensions) leaves floating contraction off.
#include <atomic>
#include <cstdint>

namespace Lumo
{

class RandomHelper
{
public:
    static constexpr float precisionFactor = 1.0f / 65535.0f;

    static int Range(int min, int max);
    static int64_t Range(int64_t min, int64_t max);
    static float Range(float min, float max);
    // The value the unseeded draw would give from state `newSeed`; the shared state is untouched.
    static int Range(int min, int max, int newSeed);
    static float Range(float min, float max, int newSeed);
    // One step of the rule, wrapping.
    static int CalSeed(int inputSeed);

    // The current shared state.
    static int seed();

private:
    static int Step();
    static int IntFrom(int state, int min, int max);
    static int64_t LongFrom(int state, int64_t min, int64_t max);
    static float FloatFrom(int state, float min, float max);
    static std::atomic<uint32_t>& State();
};

} // namespace Lumo
