#include "LumoFramework/Scripts/Tools/DateTime.h"

#include "Engine/Core/Time.h"

#include <chrono>
#include <ctime>
#include <stdexcept>

namespace Lumo
{

namespace
{

// Days from 0001-01-01 to the given civil date (H. Hinnant's algorithm, shifted from 1970 to year 1).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d)
{
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468 + 719162;
}

void CivilFromDays(int64_t days, int& year, int& month, int& day)
{
    const int64_t z = days - 719162 + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(static_cast<int64_t>(yoe) + era * 400 + (month <= 2));
}

int64_t FloorDiv(int64_t a, int64_t b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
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
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour < 0 ||
        hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 || millisecond > 999)
        throw std::out_of_range("Year, Month, and Day parameters describe an un-representable DateTime.");
    m_Ticks = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * TicksPerDay +
              hour * TicksPerHour + minute * TicksPerMinute + second * TicksPerSecond +
              millisecond * TicksPerMillisecond;
}

DateTime DateTime::UtcNow()
{
    const auto sinceEpoch = Engine::Time::Now().time_since_epoch();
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
    CivilFromDays(m_Ticks / TicksPerDay, year, month, day);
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
    return static_cast<int>(m_Ticks / TicksPerDay - jan1) + 1;
}

DateTime DateTime::ToUniversalTime() const
{
    if (m_Kind == DateTimeKind::Utc)
        return *this;
    int y, mo, d;
    Civil(y, mo, d);
    std::tm wall{};
    wall.tm_year = y - 1900;
    wall.tm_mon = mo - 1;
    wall.tm_mday = d;
    wall.tm_hour = hour();
    wall.tm_min = minute();
    wall.tm_sec = second();
    wall.tm_isdst = -1;
    const std::time_t utcSeconds = std::mktime(&wall);
    const int64_t subSecond = m_Ticks % TicksPerSecond;
    return DateTime(UnixEpochTicks + static_cast<int64_t>(utcSeconds) * TicksPerSecond + subSecond, DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const
{
    if (m_Kind == DateTimeKind::Local)
        return *this;
    const int64_t unixSeconds = FloorDiv(m_Ticks - UnixEpochTicks, TicksPerSecond);
    const int64_t offset = LocalOffsetAt(static_cast<std::time_t>(unixSeconds));
    return DateTime(m_Ticks + offset * TicksPerSecond, DateTimeKind::Local);
}

bool DateTime::IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month)
{
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        throw std::out_of_range("Month must be between one and twelve.");
    return kDays[month - 1] + (month == 2 && IsLeapYear(year) ? 1 : 0);
}

} // namespace Lumo
