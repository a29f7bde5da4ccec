/*
 * Answers clock and calendar questions, mostly in local time. The install-day methods share one
 * path: the saved text is read, checked digit by digit and cut down to a local midnight, which is
 * then compared with today's midnight. The text is parsed again on each call, so a change in the
 * store shows at once.
 */
#include "GameScripts/Utilities/TimeUtilities.h"

#include "GameScripts/Data/Constants.h"
#include "GameScripts/Utilities/CPlayerPrefs.h"
#include "LumoFramework/Scripts/Framework/DebugModule/Log.h"
#include "LumoFramework/Scripts/Tools/CustomExtensions.h"
#include "LumoFramework/Scripts/Tools/DateTime.h"

#include <fmt/format.h>
#include <optional>

namespace GameScripts::Core::Utilities
{

namespace
{

// Reads `count` decimal digits from `at`, so "07" gives 7, and gives up at the first other
// character. The caller must make sure that the range lies inside the text, as no bounds are
// checked here.
std::optional<int> Digits(const std::string& text, std::size_t at, std::size_t count)
{
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i)
    {
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// The install day (local midnight), or nullopt after a warning.
std::optional<Lumo::DateTime> InstallDay()
{
    const std::string text = TimeUtilities::GetInstallTime();
    // The exact length keeps all the fixed offsets below in range.
    if (text.size() == 14)
    {
        auto year = Digits(text, 0, 4), month = Digits(text, 4, 2), day = Digits(text, 6, 2);
        auto hour = Digits(text, 8, 2), minute = Digits(text, 10, 2), second = Digits(text, 12, 2);
        // Order matters: year and month are checked before DaysInMonth receives them. The time of
        // day must be valid too but is then dropped, so "20240229153000" becomes midnight of 29
        // February 2024.
        if (year && month && day && hour && minute && second && *year >= 1 && *month >= 1 && *month <= 12 &&
            *day >= 1 && *day <= Lumo::DateTime::DaysInMonth(*year, *month) && *hour < 24 && *minute < 60 &&
            *second < 60)
            return Lumo::DateTime(*year, *month, *day, Lumo::DateTimeKind::Local);
    }
    Lumo::Log::w("[TimeUtilities] no readable install date");
    return std::nullopt;
}

std::string Format(const Lumo::DateTime& date)
{
    return fmt::format("{:04}-{:02}-{:02}", date.year(), date.month(), date.day());
}

} // namespace

std::int64_t TimeUtilities::CurrentTimeMillis()
{
    return (Lumo::DateTime::UtcNow().ticks() - Lumo::DateTime::UnixEpochTicks) / Lumo::DateTime::TicksPerMillisecond;
}

std::string TimeUtilities::GetInstallTime()
{
    return CPlayerPrefs::GetString(Constants::KEY_APP_INSTALL_DATE, "");
}

bool TimeUtilities::IsFirstDay()
{
    std::optional<Lumo::DateTime> install = InstallDay();
    // Plain equality works because both sides are midnights.
    return install && *install == Lumo::DateTime::Today();
}

int TimeUtilities::InstallDays()
{
    std::optional<Lumo::DateTime> install = InstallDay();
    if (!install)
        return 0;
    // Midnights are subtracted, not moments: an install at 23:50 counts as one day old twenty
    // minutes later.
    return static_cast<int>((Lumo::DateTime::Today().ticks() - install->ticks()) / Lumo::DateTime::TicksPerDay);
}

std::string TimeUtilities::GetTodayDate()
{
    return Format(Lumo::DateTime::Today());
}

// The step back is made on the date before formatting, so month and year ends carry over: 1 March
// 2024 gives "2024-02-29".
std::string TimeUtilities::GetYesterdayData()
{
    return Format(Lumo::DateTime::Today().AddDays(-1));
}

int TimeUtilities::GetWeekOfYear()
{
    return Lumo::CustomExtensions::GetWeekOfYear(Lumo::DateTime::Now());
}

} // namespace GameScripts::Core::Utilities
