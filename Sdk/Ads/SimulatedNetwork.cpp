/*
 * Picks the outcome of each ad load and keeps the per-unit state and the live-ad count. NextLoad
 * reads the unit's settings, then takes a scripted outcome or draws against the fill rate, and
 * returns a plan for the caller to act on. Post hands its work straight to the service thread. A
 * world reset clears the shared state except for the random generator, which keeps its sequence.
 */
#include "Sdk/Ads/SimulatedNetwork.h"

#include "Engine/Core/World.h"
#include "Sdk/Analytics/ServiceThread.h"

#include <atomic>
#include <map>
#include <mutex>
#include <random>

namespace Sdk::Ads
{

namespace
{

struct UnitState
{
    // Position in the settings' own outcome list, which is only read; entries added by Script are
    // removed from the list below instead.
    std::size_t fileCursor = 0;
    std::vector<std::string> scripted;
};

struct State
{
    // Guards units and random; live is atomic, so it can be counted and read without the lock.
    std::mutex lock;
    std::map<std::string, UnitState> units;
    std::mt19937 random{std::random_device{}()};
    std::atomic<int> live{0};
};

State& Shared()
{
    static State state;
    return state;
}

void EnsureResetRegistered()
{
    static std::once_flag once;
    std::call_once(once,
                   []
                   {
                       Engine::World::RegisterReset("Sdk.Ads.SimulatedNetwork",
                                                    []
                                                    {
                                                        State& state = Shared();
                                                        std::lock_guard guard(state.lock);
                                                        state.units.clear();
                                                        state.live = 0;
                                                    });
                   });
}

// Under the lock: the next scripted outcome of the unit, or "" when none is left.
std::string TakeScripted(UnitState& unit, const AdUnitSettings& settings)
{
    // With outcomes nofill, late in the file and error added by Script, three loads take nofill,
    // late, error; the fourth falls back to the fill rate.
    if (unit.fileCursor < settings.outcomes.size())
        return settings.outcomes[unit.fileCursor++];
    if (unit.scripted.empty())
        return "";
    std::string next = unit.scripted.front();
    unit.scripted.erase(unit.scripted.begin());
    return next;
}

} // namespace

AdPlan SimulatedNetwork::NextLoad(const std::string& unitId)
{
    EnsureResetRegistered();
    AdPlan plan;
    plan.unit = AdsSettings::Current().ForUnit(unitId);
    plan.latencyMs = plan.unit.latencyMs;
    State& state = Shared();
    std::lock_guard guard(state.lock);
    const std::string scripted = TakeScripted(state.units[unitId], plan.unit);
    // The draw lies in [0, 1), so a rate of 0 never fills, 1 always fills and 0.25 fills about one
    // load in four. A scripted name without a branch here keeps the plan's default, Fill.
    if (scripted.empty())
        plan.outcome = std::uniform_real_distribution<double>(0.0, 1.0)(state.random) < plan.unit.fillRate
                           ? LoadOutcome::Fill
                           : LoadOutcome::NoFill;
    else if (scripted == "nofill")
        plan.outcome = LoadOutcome::NoFill;
    else if (scripted == "error")
        plan.outcome = LoadOutcome::Error;
    else if (scripted == "hang")
        plan.outcome = LoadOutcome::Hang;
    else if (scripted == "late")
        plan.latencyMs = plan.unit.lateMs;
    // A showfail or nopaid load still fills; the flag only matters once the ad is shown or paid
    // for.
    plan.showFails = scripted == "showfail";
    plan.paid = scripted != "nopaid";
    return plan;
}

void SimulatedNetwork::Script(const std::string& unitId, const std::vector<std::string>& outcomes)
{
    EnsureResetRegistered();
    State& state = Shared();
    std::lock_guard guard(state.lock);
    // Indexing creates the unit when needed, so outcomes can be scripted before its first load.
    auto& scripted = state.units[unitId].scripted;
    scripted.insert(scripted.end(), outcomes.begin(), outcomes.end());
}

void SimulatedNetwork::Post(std::chrono::milliseconds delay, std::function<void()> work)
{
    Analytics::ServiceThread::Post(delay, std::move(work));
}

int SimulatedNetwork::LiveAdObjects()
{
    return Shared().live.load();
}

void SimulatedNetwork::AdObjectCreated()
{
    EnsureResetRegistered();
    ++Shared().live;
}

void SimulatedNetwork::AdObjectDestroyed()
{
    --Shared().live;
}

} // namespace Sdk::Ads
