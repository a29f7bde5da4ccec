/*
 * Checks countdown and date texts, day windows, conversion between dates and millisecond stamps,
 * and the calendar arithmetic of DateTime. Results that depend on local time run under a
 * ZoneGuard, which swaps the time zone of the process and puts the old one back at the end of its
 * scope. The test of the current day also replaces the engine's clock source with a fixed instant,
 * so neither the machine's zone nor its clock decides the outcome.
 */
#include "Engine/Core/Time.h"
#include "Engine/Core/World.h"
#include "LumoFramework/Scripts/Tools/DateHelper.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>
#include <string>

namespace
{

using Lumo::DateHelper;
using Lumo::DateTime;
using Lumo::DateTimeKind;

// Runs a test in a given local time zone and restores the previous one.
class ZoneGuard
{
public:
    explicit ZoneGuard(const char* zone)
    {
        // The old value is copied into a string because setenv may invalidate the pointer from
        // getenv. An empty optional means that TZ was not set, and the destructor then unsets it.
        if (const char* old = std::getenv("TZ"))
            m_Old = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ZoneGuard()
    {
        if (m_Old)
            setenv("TZ", m_Old->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> m_Old;
};

// POSIX gives the offset to add to local time to reach UTC, so -1 means one hour east. The second
// zone is one hour ahead in winter and two from the last Sunday of March to the last Sunday of
// October.
constexpr const char* kOneHourEast = "<+01>-1";
constexpr const char* kCentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";

TEST(DateHelper, CountDownTexts)
{
    // 3725 is 1 h 2 min 5 s; without the hour flag the hour is dropped, not turned into minutes.
    // Hours do not roll over into days: 90061 gives 25. FormatLeftTimeTwo cuts off what lies below
    // its two units, so 190000, which is 2 d 4 h 46 min 40 s, gives "2d 4h".
    const std::pair<std::string, std::string> cases[] = {
        {DateHelper::FormatLeftTime(3725, true), "01:02:05"},
        {DateHelper::FormatLeftTime(3725, false), "02:05"},
        {DateHelper::FormatLeftTime(90061, true), "25:01:01"},
        {DateHelper::FormatLeftTime(5, true), "00:00:05"},
        {DateHelper::FormatLeftTimeTwo(86400), "1d 0h"},
        {DateHelper::FormatLeftTimeTwo(3599), "59m 59s"},
        {DateHelper::FormatLeftTimeTwo(3600), "1h 0m"},
        {DateHelper::FormatLeftTimeTwo(190000), "2d 4h"},
        {DateHelper::FormatLeftTimeLong(90061), "1d 1hr 1min 1s"},
        {DateHelper::FormatLeftTimeLong(3661), "1hr 1min 1s"},
        {DateHelper::FormatLeftTimeLong(61), "1min 1s"},
        {DateHelper::FormatLeftTimeLong(0), "0min 0s"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(text, expected);
}

TEST(DateHelper, EnglishNames)
{
    EXPECT_EQ(DateHelper::GetMonthString(0), "not a month");
    EXPECT_EQ(DateHelper::GetMonthString(13), "not a month");
    EXPECT_EQ(DateHelper::GetMonthString(1), "January");
    EXPECT_EQ(DateHelper::GetMonthStringShort(12), "Dec");
    EXPECT_EQ(DateHelper::GetMonthStringShort(-1), "not a month");
    const DateTime sunday(2024, 6, 2);
    EXPECT_EQ(DateHelper::GetDayOfWeekStr(sunday), "Sun");
    EXPECT_EQ(DateHelper::GetDayOfWeekStr(sunday.AddDays(1)), "Mon");
    EXPECT_EQ(DateHelper::GetDayOfWeekInt(sunday), 1);
    EXPECT_EQ(DateHelper::GetDayOfWeekInt(sunday.AddDays(6)), 7);
    EXPECT_EQ(DateHelper::GetWeekTitle(sunday.AddDays(3)), 'W');
    EXPECT_EQ(DateHelper::FormatDate(DateTime(2024, 3, 9, 23, 59, 0)), "2024-03-09");
}

TEST(DateHelper, SevenDayWindows)
{
    const DateTime d(2024, 3, 1);
    // The amount counts the days up to and including d, and later days fill the window to seven: 3
    // gives d - 2 to d + 4. With 10, above seven, the window has ten days and ends at d.
    const std::vector<DateTime> three = DateHelper::GetWeekByTimeAndAmount(d, 3);
    ASSERT_EQ(three.size(), 7u);
    EXPECT_EQ(three.front(), d.AddDays(-2));
    EXPECT_EQ(three.back(), d.AddDays(4));
    EXPECT_EQ(DateHelper::GetWeekByTimeAndAmount(d, 0), DateHelper::GetAfterWeek(d));
    EXPECT_EQ(DateHelper::GetWeekByTimeAndAmount(d, 7).back(), d);
    const std::vector<DateTime> ten = DateHelper::GetWeekByTimeAndAmount(d, 10);
    ASSERT_EQ(ten.size(), 10u);
    EXPECT_EQ(ten.front(), d.AddDays(-9));
    EXPECT_EQ(ten.back(), d);
    const std::vector<DateTime> before = DateHelper::GetBeforeWeek(d);
    EXPECT_EQ(before.front(), DateTime(2024, 2, 24)) << "leap February";
    EXPECT_EQ(before.back(), d);
}

TEST(DateHelper, TimeStampsUseTheLocalZoneAtTheDate)
{
    {
        ZoneGuard zone(kOneHourEast);
        EXPECT_EQ(DateHelper::GetTimeStampMil(DateTime(1970, 1, 1, DateTimeKind::Utc)), 0);
        // A date given without a kind is read as local time: midnight one hour east of UTC is
        // 23:00 UTC on the day before, thus -3600000.
        EXPECT_EQ(DateHelper::GetTimeStampMil(DateTime(1970, 1, 1)), -3600000);
        EXPECT_EQ(DateHelper::GetTimeStampMil(DateTime(1970, 1, 1, DateTimeKind::Local)), -3600000);
        EXPECT_EQ(DateHelper::GetTimeStampMil(DateTime(1999, 1, 1, DateTimeKind::Local)), 915145200000);
        EXPECT_EQ(DateHelper::GetTimeStampMil(DateTime(1970, 1, 1, 0, 0, 0, 999, DateTimeKind::Utc)), 999);
    }
    ZoneGuard zone(kCentralEurope);
    // One date in summer and one in winter, so the offset has to come from the date itself: two
    // hours in July, one in January.
    for (const DateTime& local : {DateTime(2024, 7, 15, 13, 45, 30, 250, DateTimeKind::Local),
                                  DateTime(2024, 1, 15, 13, 45, 30, 250, DateTimeKind::Local)})
    {
        const int64_t stamp = DateHelper::GetTimeStampMil(local);
        const DateTime back = DateHelper::GetLocalZoneDateTimeFromStampMil(stamp);
        EXPECT_EQ(back, local);
        EXPECT_EQ(back.kind(), DateTimeKind::Local);
        EXPECT_EQ(back.millisecond(), 250);
    }
    EXPECT_EQ(DateHelper::GetTimeStampMil(DateTime(2024, 7, 15, 2, 0, 0, 0, DateTimeKind::Local)),
              DateHelper::GetTimeStampMil(DateTime(2024, 7, 15, 0, 0, 0, 0, DateTimeKind::Utc)))
        << "summer time";
}

TEST(DateHelper, UtcWallTimeFromStampText)
{
    const DateTime day = DateHelper::GetUTCDateTimeFromStampMil("86400000");
    EXPECT_EQ(day, DateTime(1970, 1, 2));
    EXPECT_EQ(day.kind(), DateTimeKind::Unspecified);
    // One millisecond before the epoch is 23:59:59.999 on the previous day, so a negative stamp
    // must not leave a negative millisecond part.
    EXPECT_EQ(DateHelper::GetUTCDateTimeFromStampMil("-1").millisecond(), 999);
    EXPECT_THROW(DateHelper::GetUTCDateTimeFromStampMil("12x"), std::invalid_argument);
}

TEST(DateHelper, NowFollowsTheEngineWallClock)
{
    ZoneGuard zone(kOneHourEast);
    Engine::Time::SetNowSource([] { return Engine::Time::WallClock::time_point(std::chrono::milliseconds(1234567)); });
    EXPECT_EQ(DateHelper::GetNowTimeStampMil(), 1234567);
    EXPECT_EQ(DateHelper::GetToday(), DateTime(1970, 1, 1)) << "01:20 local time";
    EXPECT_EQ(DateHelper::GetToday().kind(), DateTimeKind::Local);
    Engine::World::Reset();
}

} // namespace

namespace
{

TEST(DateTime, CalendarFieldsRoundTripAcrossTheRange)
{
    struct Case
    {
        int year, month, day, dayOfYear;
    };
    // 1600 is a leap year and 1900 is not, so day 60 is February 29 in the one and March 1 in the
    // other.
    for (const Case& c : {Case{1, 1, 1, 1}, Case{1600, 2, 29, 60}, Case{1900, 3, 1, 60}, Case{1969, 12, 31, 365},
                          Case{2000, 12, 31, 366}, Case{2024, 2, 29, 60}, Case{9999, 12, 31, 365}})
    {
        // This is the last millisecond of the day, so any rounding up in the getters would show
        // the next date.
        const DateTime date(c.year, c.month, c.day, 23, 59, 59, 999);
        EXPECT_EQ(date.year(), c.year);
        EXPECT_EQ(date.month(), c.month) << c.year;
        EXPECT_EQ(date.day(), c.day) << c.year;
        EXPECT_EQ(date.dayOfYear(), c.dayOfYear) << c.year;
    }
    EXPECT_EQ(DateTime(1, 1, 1).ticks(), 0);
    EXPECT_EQ(DateTime(1970, 1, 1).ticks(), DateTime::UnixEpochTicks);
    EXPECT_EQ(DateTime(2024, 2, 29).AddDays(1), DateTime(2024, 3, 1));
}

TEST(DateTime, MonthLengthsFollowTheGregorianLeapRule)
{
    EXPECT_EQ(DateTime::DaysInMonth(1900, 2), 28);
    EXPECT_EQ(DateTime::DaysInMonth(2000, 2), 29);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 2), 28);
    EXPECT_EQ(DateTime::DaysInMonth(2024, 4), 30);
    EXPECT_EQ(DateTime::DaysInMonth(2024, 12), 31);
    EXPECT_THROW(DateTime::DaysInMonth(2024, 13), std::out_of_range);
    EXPECT_THROW(DateTime(1900, 2, 29), std::out_of_range);
    // 2400 divides by 400 and is a leap year; 2100 divides by 100 but not by 400 and is not.
    EXPECT_TRUE(DateTime::IsLeapYear(2400));
    EXPECT_FALSE(DateTime::IsLeapYear(2100));
}

} // namespace
