#pragma once
// A calendar date and time: 100-nanosecond ticks since 0001-01-01 00:00:00 (proleptic Gregorian) and a kind that
// says whether the wall time is local, UTC or unspecified. It is the date type of the framework's date helpers.
//
// Decisions:
// - Local time is the process's time zone (TZ / the system zone) through localtime_r and mktime, so daylight
//   saving in force at the given date is applied. An unspecified value counts as local when converted to UTC.
// - Now() reads the engine's wall clock (Engine::Time::Now), which tests can replace.
// - Comparisons look at the ticks only, never at the kind.
#include <compare>
#include <cstdint>

namespace Lumo
{

enum class DateTimeKind
{
    Unspecified = 0,
    Utc = 1,
    Local = 2,
};

enum class DayOfWeek
{
    Sunday = 0,
    Monday = 1,
    Tuesday = 2,
    Wednesday = 3,
    Thursday = 4,
    Friday = 5,
    Saturday = 6,
};

class DateTime
{
public:
    static constexpr int64_t TicksPerMillisecond = 10000;
    static constexpr int64_t TicksPerSecond = 10000000;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;
    // Ticks of 1970-01-01 00:00:00.
    static constexpr int64_t UnixEpochTicks = 621355968000000000LL;

    constexpr DateTime() = default;
    explicit constexpr DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified)
        : m_Ticks(ticks), m_Kind(kind)
    {
    }
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, DateTimeKind kind) : DateTime(year, month, day, 0, 0, 0, 0, kind) {}

    static DateTime Now();
    static DateTime UtcNow();
    static DateTime Today();

    int64_t ticks() const { return m_Ticks; }
    DateTimeKind kind() const { return m_Kind; }
    int year() const;
    int month() const;
    int day() const;
    int hour() const { return static_cast<int>(TimeOfDay() / TicksPerHour); }
    int minute() const { return static_cast<int>(TimeOfDay() / TicksPerMinute % 60); }
    int second() const { return static_cast<int>(TimeOfDay() / TicksPerSecond % 60); }
    int millisecond() const { return static_cast<int>(TimeOfDay() / TicksPerMillisecond % 1000); }
    DayOfWeek dayOfWeek() const { return static_cast<DayOfWeek>((m_Ticks / TicksPerDay + 1) % 7); }
    // 1 for 1 January.
    int dayOfYear() const;
    // Midnight of the same day, same kind.
    DateTime date() const { return DateTime(m_Ticks - TimeOfDay(), m_Kind); }

    DateTime AddTicks(int64_t ticks) const { return DateTime(m_Ticks + ticks, m_Kind); }
    DateTime AddDays(int days) const { return AddTicks(days * TicksPerDay); }
    DateTime AddMilliseconds(int64_t milliseconds) const { return AddTicks(milliseconds * TicksPerMillisecond); }

    // UTC values stay as they are; local and unspecified ones use the local zone's offset at that wall time.
    DateTime ToUniversalTime() const;
    // Local values stay as they are; UTC and unspecified ones are read as UTC.
    DateTime ToLocalTime() const;

    // For the years a DateTime holds (1 to 9999).
    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    friend bool operator==(const DateTime& a, const DateTime& b) { return a.m_Ticks == b.m_Ticks; }
    friend std::strong_ordering operator<=>(const DateTime& a, const DateTime& b) { return a.m_Ticks <=> b.m_Ticks; }

private:
    int64_t TimeOfDay() const { return m_Ticks % TicksPerDay; }
    void Civil(int& year, int& month, int& day) const;

    int64_t m_Ticks = 0;
    DateTimeKind m_Kind = DateTimeKind::Unspecified;
};

} // namespace Lumo
