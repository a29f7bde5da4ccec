#pragma once
// The simulated ad network behind both ad SDK stand-ins: it decides the answer of every load from the unit's
// settings (AdsSettings.h: scripted outcomes first, then the fill rate), runs the SDKs' callbacks on the SDK
// thread, and counts the live ad objects so tests can prove that nothing leaks.
//
// Decisions:
// - The SDK thread is the stand-ins' shared service thread (Sdk/Analytics/ServiceThread.h): callbacks come from a
//   thread that is not the main thread, as the real SDKs' do, and World::Reset drops work still queued, so no
//   answer of one test reaches the next.
// - Live ad objects: counted when an SDK makes one and uncounted by its Destroy (once), not by the C++ object's
//   end: an ad the game drops without destroying stays counted, as it would keep its native resources.
// - Scripted outcomes are consumed per unit in order (the file's list, then those added by Script); the per-unit
//   positions and the count are reset with the world.
#include "Sdk/Ads/AdsSettings.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Sdk::Ads
{

enum class LoadOutcome
{
    Fill,
    NoFill,
    Error,
    Hang,
};

struct AdPlan
{
    LoadOutcome outcome = LoadOutcome::Fill;
    int latencyMs = 0;
    bool showFails = false;
    bool paid = true;
    AdUnitSettings unit;
};

class SimulatedNetwork
{
public:
    // Any thread. The answer the next load of this unit gets.
    static AdPlan NextLoad(const std::string& unitId);
    // Appends scripted outcomes (the names of AdsSettings.h) for the unit's next loads.
    static void Script(const std::string& unitId, const std::vector<std::string>& outcomes);

    // Runs `work` on the SDK thread after `delay`.
    static void Post(std::chrono::milliseconds delay, std::function<void()> work);

    static int LiveAdObjects();
    static void AdObjectCreated();
    static void AdObjectDestroyed();
};

} // namespace Sdk::Ads
