#pragma once
// The game's clock and its install-day questions. The install date is the saved text "app_install_date"
// ("yyyyMMddHHmmss", local time, digits only, so it reads the same in every culture).
// Decisions:
// - A missing or unreadable install date (the store failed to start) answers IsFirstDay false and InstallDays 0,
//   with one warning line per call, so no install-day milestone is sent on a guess and no caller stops.
#include <cstdint>
#include <string>

namespace GameScripts::Core::Utilities
{

class TimeUtilities
{
public:
    // Milliseconds since 1970-01-01 00:00 UTC.
    static std::int64_t CurrentTimeMillis();
    static std::string GetInstallTime();
    static bool IsFirstDay();
    // Whole calendar days (local time) from the install day to today; negative when the clock was set back.
    static int InstallDays();
    static std::string GetTodayDate();
    static std::string GetYesterdayData();
    static int GetWeekOfYear();
};

} // namespace GameScripts::Core::Utilities
