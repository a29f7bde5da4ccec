/*
 * Converts between DateTime values and Unix milliseconds, and turns durations and dates into short
 * texts and lists of days. The stamp methods shift by the epoch's ticks and leave zone conversion
 * to DateTime, whose kind decides whether the local offset is applied. The day-list methods choose
 * a start day and a length and pass both to one shared helper.
 */
#include "LumoFramework/Scripts/Tools/DateHelper.h"

#include <charconv>
#include <fmt/format.h>
#include <stdexcept>

namespace Lumo
{

namespace
{

constexpr const char* kMonths[12] = {"January", "February", "March",     "April",   "May",      "June",
                                     "July",    "August",   "September", "October", "November", "December"};
constexpr const char* kMonthsShort[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr const char* kNotAMonth = "not a month";
// Sunday first, as DayOfWeek counts.
constexpr const char* kWeekdays[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr char kWeekTitles[7] = {'S', 'M', 'T', 'W', 'T', 'F', 'S'};

constexpr int kDay = 86400;
constexpr int kHour = 3600;

// Consecutive days from `first` in ascending order, with its time of day and kind kept. The count
// must not be negative: the cast to size_t would turn it into a huge reservation.
std::vector<DateTime> Days(const DateTime& first, int count)
{
    std::vector<DateTime> days;
    days.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        days.push_back(first.AddDays(i));
    return days;
}

} // namespace

int64_t DateHelper::GetTimeStampMil(const DateTime& date)
{
    return (date.ToUniversalTime().ticks() - DateTime::UnixEpochTicks) / DateTime::TicksPerMillisecond;
}

int64_t DateHelper::GetNowTimeStampMil()
{
    return GetTimeStampMil(DateTime::UtcNow());
}

DateTime DateHelper::GetLocalZoneDateTimeFromStampMil(int64_t timestamp)
{
    const DateTime utc(DateTime::UnixEpochTicks + timestamp * DateTime::TicksPerMillisecond, DateTimeKind::Utc);
    return utc.ToLocalTime();
}

DateTime DateHelper::GetUTCDateTimeFromStampMil(std::string_view timestamp)
{
    int64_t milliseconds = 0;
    const char* end = timestamp.data() + timestamp.size();
    auto [ptr, ec] = std::from_chars(timestamp.data(), end, milliseconds);
    // from_chars stops at the first character it cannot use, so the pointer check rejects trailing
    // text such as "12a"; empty text, a leading blank or a plus sign fails through the error code.
    if (ec != std::errc() || ptr != end)
        throw std::invalid_argument("Input string was not in a correct format.");
    // The fields show UTC, yet the kind is Unspecified, so ToUniversalTime would read this value
    // as local time.
    return DateTime(DateTime::UnixEpochTicks, DateTimeKind::Unspecified).AddMilliseconds(milliseconds);
}

DateTime DateHelper::GetToday()
{
    return DateTime::Today();
}

std::string DateHelper::FormatDate(const DateTime& time)
{
    return fmt::format("{:04}-{:02}-{:02}", time.year(), time.month(), time.day());
}

// 3725 seconds give "01:02:05" with the hour and "02:05" without it, as the minutes are already
// reduced modulo one hour.
std::string DateHelper::FormatLeftTime(int seconds, bool showHour)
{
    const int minutes = seconds % kHour / 60;
    const int rest = seconds % 60;
    if (showHour)
        return fmt::format("{:02}:{:02}:{:02}", seconds / kHour, minutes, rest);
    return fmt::format("{:02}:{:02}", minutes, rest);
}

// Shows two neighbouring units, chosen by size: 90061 seconds give "1d 1h", 3725 give "1h 2m" and
// 59 give "0m 59s".
std::string DateHelper::FormatLeftTimeTwo(int seconds)
{
    const unsigned days = static_cast<unsigned>(seconds) / kDay;
    const int hours = seconds % kDay / kHour;
    const int minutes = seconds % kHour / 60;
    if (seconds >= kDay)
        return fmt::format("{}d {}h", days, hours);
    if (seconds >= kHour)
        return fmt::format("{}h {}m", hours, minutes);
    return fmt::format("{}m {}s", minutes, seconds % 60);
}

std::string DateHelper::FormatLeftTimeLong(int seconds)
{
    const unsigned days = static_cast<unsigned>(seconds) / kDay;
    const int hours = seconds % kDay / kHour;
    const int minutes = seconds % kHour / 60;
    const int rest = seconds % 60;
    if (seconds >= kDay)
        return fmt::format("{}d {}hr {}min {}s", days, hours, minutes, rest);
    if (seconds >= kHour)
        return fmt::format("{}hr {}min {}s", hours, minutes, rest);
    return fmt::format("{}min {}s", minutes, rest);
}

std::string DateHelper::GetMonthString(int month)
{
    // The range check comes before the shift to a zero-based index, so 0 or 13 yields the
    // placeholder text instead of reading outside the table.
    return month >= 1 && month <= 12 ? kMonths[month - 1] : kNotAMonth;
}

std::string DateHelper::GetMonthStringShort(int month)
{
    return month >= 1 && month <= 12 ? kMonthsShort[month - 1] : kNotAMonth;
}

std::string DateHelper::GetDayOfWeekStr(const DateTime& date)
{
    return kWeekdays[static_cast<int>(date.dayOfWeek())];
}

int DateHelper::GetDayOfWeekInt(const DateTime& date)
{
    // Sunday is 1 and Saturday 7, one more than the enum's values.
    return static_cast<int>(date.dayOfWeek()) + 1;
}

char DateHelper::GetWeekTitle(const DateTime& date)
{
    return kWeekTitles[static_cast<int>(date.dayOfWeek())];
}

std::vector<DateTime> DateHelper::GetBeforeWeek(const DateTime& dateTime)
{
    // Six days back plus the day itself: the 10th gives the 4th to the 10th.
    return Days(dateTime.AddDays(-6), 7);
}

std::vector<DateTime> DateHelper::GetAfterWeek(const DateTime& dateTime)
{
    return Days(dateTime, 7);
}

// An amount from 1 to 7 still gives seven days, with the given date at position `amount`: 3 starts
// two days before it and ends four days after. A larger amount gives that many days ending on the
// date, so 10 starts nine days before.
std::vector<DateTime> DateHelper::GetWeekByTimeAndAmount(const DateTime& dateTime, int amount)
{
    if (amount <= 0)
        return GetAfterWeek(dateTime);
    if (amount <= 7)
        return Days(dateTime.AddDays(1 - amount), 7);
    return Days(dateTime.AddDays(1 - amount), amount);
}

} // namespace Lumo
