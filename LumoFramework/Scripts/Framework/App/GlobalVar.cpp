/*
 * Keeps a few process-wide values in one State object, which every accessor reaches through Get().
 * Nothing here locks, so callers on several threads must arrange their own order.
 */
#include "LumoFramework/Scripts/Framework/App/GlobalVar.h"

#include "Engine/Core/World.h"

namespace Lumo
{

GlobalVar::State& GlobalVar::Get()
{
    static State state = []
    {
        // Registered once, during the first Get(). The reset assigns into the same object, so map
        // references handed out earlier stay valid but see empty maps.
        Engine::World::RegisterReset("Lumo.GlobalVar", [] { Get() = State{}; });
        return State{};
    }();
    return state;
}

GlobalVar::DebugMap& GlobalVar::ReportStartDebugMap()
{
    return Get().start;
}

GlobalVar::DebugMap& GlobalVar::ReportEndWinDebugMap()
{
    return Get().win;
}

GlobalVar::DebugMap& GlobalVar::ReportEndLoseDebugMap()
{
    return Get().lose;
}

bool GlobalVar::KeycodeTrackerLock()
{
    return Get().keycodeTrackerLock;
}

void GlobalVar::SetKeycodeTrackerLock(bool value)
{
    Get().keycodeTrackerLock = value;
}

void GlobalVar::AddReportStartDebug(const std::string& key, int level)
{
    // Missing entries are created at zero, so the first report of a key and level leaves 1.
    ++Get().start[key][level];
}

void GlobalVar::AddReportEndWinDebug(const std::string& key, int level)
{
    ++Get().win[key][level];
}

void GlobalVar::AddReportEndLoseDebug(const std::string& key, int level)
{
    ++Get().lose[key][level];
}

} // namespace Lumo
