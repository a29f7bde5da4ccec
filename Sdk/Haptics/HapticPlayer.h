#pragma once
// Desktop stand-in for the haptics package: a desktop has no vibration motor, so every call is recorded (for tests)
// and written to the engine's log as one line, "[Haptics] init" or "[Haptics] constant amplitude=A frequency=F
// duration=D" (amplitude and frequency 0..1, duration in seconds, as passed).
//
// Decisions:
// - Any thread may play; the record is guarded by one lock. Init (main thread, at start-up) registers the record
//   with World::Reset, which empties it.
// - Values outside their range are recorded as passed; the real package clamps them when it renders.
#include <string>
#include <vector>

namespace Sdk
{

class HapticPlayer
{
public:
    struct Call
    {
        std::string kind; // "init" or "constant"
        float amplitude = 0;
        float frequency = 0;
        float duration = 0;

        friend bool operator==(const Call&, const Call&) = default;
    };

    static void Init();
    static void PlayConstant(float amplitude, float frequency, float duration);

    static std::vector<Call> Calls();
    static void Clear();
};

} // namespace Sdk
