/*
 * Keeps a process-wide list of haptic calls and logs each one. Init and PlayConstant append
 * through Add, and Calls and Clear read and empty the same list under its lock.
 */
#include "Sdk/Haptics/HapticPlayer.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/World.h"

#include <fmt/format.h>
#include <mutex>

namespace Sdk
{

namespace
{

struct Record
{
    std::mutex lock;
    std::vector<HapticPlayer::Call> calls;
};

Record& State()
{
    static Record record;
    return record;
}

void Add(HapticPlayer::Call call)
{
    Record& record = State();
    std::lock_guard lock(record.lock);
    record.calls.push_back(std::move(call));
}

} // namespace

void HapticPlayer::Init()
{
    // Registering calls Clear at a world reset, which drops the "init" entry as well.
    Engine::World::RegisterReset("Sdk.HapticPlayer", [] { HapticPlayer::Clear(); });
    Add({"init"});
    Engine::Debug::Log("[Haptics] init");
}

void HapticPlayer::PlayConstant(float amplitude, float frequency, float duration)
{
    Add({"constant", amplitude, frequency, duration});
    Engine::Debug::Log(
        fmt::format("[Haptics] constant amplitude={} frequency={} duration={}", amplitude, frequency, duration));
}

// Returns a copy made under the lock, so a caller can walk it while other threads go on playing.
std::vector<HapticPlayer::Call> HapticPlayer::Calls()
{
    Record& record = State();
    std::lock_guard lock(record.lock);
    return record.calls;
}

void HapticPlayer::Clear()
{
    Record& record = State();
    std::lock_guard lock(record.lock);
    record.calls.clear();
}

} // namespace Sdk
