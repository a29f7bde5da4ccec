#pragma once
// A few process-wide values: the grid's show time, the switch of the back-key tracker, and debug counters of
// level reports by key and level (nothing in the game fills them). World::Reset restores the initial values.
#include <map>
#include <string>

namespace Lumo
{

class GlobalVar
{
public:
    using DebugMap = std::map<std::string, std::map<int, int>>;

    static constexpr float GridShowSecond = 0.2f;

    static DebugMap& ReportStartDebugMap();
    static DebugMap& ReportEndWinDebugMap();
    static DebugMap& ReportEndLoseDebugMap();
    // The back-key tracker works only while this is true.
    static bool KeycodeTrackerLock();
    static void SetKeycodeTrackerLock(bool value);

    static void AddReportStartDebug(const std::string& key, int level);
    static void AddReportEndWinDebug(const std::string& key, int level);
    static void AddReportEndLoseDebug(const std::string& key, int level);

private:
    struct State
    {
        DebugMap start;
        DebugMap win;
        DebugMap lose;
        bool keycodeTrackerLock = true;
    };
    static State& Get();
};

} // namespace Lumo
