/*
 * Does the calendar and zone arithmetic behind a tick count. Civil fields go through the day count
 * of std::chrono, shifted between the 1970 epoch and year 1, while zone offsets come from the C
 * library's local time functions. UtcNow reads the clock, and Now and Today derive from it through
 * ToLocalTime. The conversions return new values and leave the object unchanged.
 */
#include "LumoFramework/Scripts/Tools/DateTime.h"

#include "Engine/Core/Time.h"

#include <chrono>
#include <ctime>
#include <stdexcept>

namespace Lumo
{

namespace
{

namespace chrono = std::chrono;

// Days from 0001-01-01 to 1970-01-01, where the system clock's days start.
constexpr int64_t kUnixEpochDays = DateTime::UnixEpochTicks / DateTime::TicksPerDay;

// Days from 0001-01-01 to the given civil date.
int64_t DaysFromCivil(int year, int month, int day)
{
    const chrono::sys_days date{chrono::year(year) / chrono::month(static_cast<unsigned>(month)) /
                                chrono::day(static_cast<unsigned>(day))};
    return date.time_since_epoch().count() + kUnixEpochDays;
}

// Inverse of DaysFromCivil: the epoch shift added there is taken off here, so both must use the
// same constant.
chrono::year_month_day CivilFromDays(int64_t days)
{
    return chrono::year_month_day{chrono::sys_days{chrono::days{days - kUnixEpochDays}}};
}

// Offset of local time from UTC, in seconds, at the UTC instant `utcSeconds` (Unix time).
int64_t LocalOffsetAt(std::time_t utcSeconds)
{
    std::tm local{};
    localtime_r(&utcSeconds, &local);
    return local.tm_gmtoff;
}

} // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, DateTimeKind kind)
    : m_Kind(kind)
{
    // The order matters: year and month are checked before DaysInMonth is called, which would
    // otherwise throw its own message for a bad month. The day limit follows the month, so 29
    // February passes in 2024 and fails in 2023.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour < 0 ||
        hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 || millisecond > 999)
        throw std::out_of_range("Year, Month, and Day parameters describe an un-representable DateTime.");
    m_Ticks = DaysFromCivil(year, month, day) * TicksPerDay + hour * TicksPerHour + minute * TicksPerMinute +
              second * TicksPerSecond + millisecond * TicksPerMillisecond;
}

DateTime DateTime::UtcNow()
{
    const auto sinceEpoch = Engine::Time::Now().time_since_epoch();
    // One tick is 100 nanoseconds, hence the division.
    const int64_t ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count() / 100;
    return DateTime(UnixEpochTicks + ticks, DateTimeKind::Utc);
}

DateTime DateTime::Now()
{
    return UtcNow().ToLocalTime();
}

DateTime DateTime::Today()
{
    return Now().date();
}

void DateTime::Civil(int& year, int& month, int& day) const
{
    // Integer division drops the time of day and leaves whole days since 0001-01-01.
    const chrono::year_month_day date = CivilFromDays(m_Ticks / TicksPerDay);
    year = static_cast<int>(date.year());
    month = static_cast<int>(static_cast<unsigned>(date.month()));
    day = static_cast<int>(static_cast<unsigned>(date.day()));
}

int DateTime::year() const
{
    int y, m, d;
    Civil(y, m, d);
    return y;
}

int DateTime::month() const
{
    int y, m, d;
    Civil(y, m, d);
    return m;
}

int DateTime::day() const
{
    int y, m, d;
    Civil(y, m, d);
    return d;
}

int DateTime::dayOfYear() const
{
    const int64_t jan1 = DaysFromCivil(year(), 1, 1);
    // The difference is zero on 1 January, so one is added: 2 February is 32 days later and gives
    // 33.
    return static_cast<int>(m_Ticks / TicksPerDay - jan1) + 1;
}

DateTime DateTime::ToUniversalTime() const
{
    if (m_Kind == DateTimeKind::Utc)
        return *this;
    int y, mo, d;
    Civil(y, mo, d);
    std::tm wall{};
    // std::tm counts years from 1900 and months from zero.
    wall.tm_year = y - 1900;
    wall.tm_mon = mo - 1;
    wall.tm_mday = d;
    wall.tm_hour = hour();
    wall.tm_min = minute();
    wall.tm_sec = second();
    // A negative flag makes mktime work out whether daylight saving applies at this wall time;
    // zero would claim standard time.
    wall.tm_isdst = -1;
    const std::time_t utcSeconds = std::mktime(&wall);
    // mktime works in whole seconds, so the fraction is set aside here and added back to the
    // result.
    const int64_t subSecond = m_Ticks % TicksPerSecond;
    return DateTime(UnixEpochTicks + static_cast<int64_t>(utcSeconds) * TicksPerSecond + subSecond, DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const
{
    if (m_Kind == DateTimeKind::Local)
        return *this;
    using Ticks = chrono::duration<int64_t, std::ratio<1, TicksPerSecond>>;
    // Floor, not truncation, keeps instants before 1970 in the right second: half a second before
    // the epoch becomes -1, not 0.
    const int64_t unixSeconds = chrono::floor<chrono::seconds>(Ticks(m_Ticks - UnixEpochTicks)).count();
    // The offset is looked up at the UTC instant, before shifting, because that is what
    // localtime_r expects.
    const int64_t offset = LocalOffsetAt(static_cast<std::time_t>(unixSeconds));
    return DateTime(m_Ticks + offset * TicksPerSecond, DateTimeKind::Local);
}

bool DateTime::IsLeapYear(int year)
{
    return chrono::year(year).is_leap();
}

int DateTime::DaysInMonth(int year, int month)
{
    if (month < 1 || month > 12)
        throw std::out_of_range("Month must be between one and twelve.");
    // The calendar's "last" day resolves February by leap year: 29 in 2024, 28 in 2023.
    const chrono::year_month_day_last last{chrono::year(year) / chrono::month(static_cast<unsigned>(month)) /
                                           chrono::last};
    return static_cast<int>(static_cast<unsigned>(last.day()));
}

} // namespace Lumo
