#pragma once
// Date and time helpers: Unix time stamps in milliseconds, count-down texts, English month and weekday names and
// seven-day windows. Names and texts never depend on the device's language.
//
// Decisions:
// - A time stamp is (UTC ticks - Unix epoch ticks) / 10000, truncating toward zero.
// - GetUTCDateTimeFromStampMil throws std::invalid_argument for a text that is not a decimal integer: callers pass
//   stamps they made themselves.
#include "LumoFramework/Scripts/Tools/DateTime.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Lumo
{

class DateHelper
{
public:
    static int64_t GetTimeStampMil(const DateTime& date);
    static int64_t GetNowTimeStampMil();
    static DateTime GetLocalZoneDateTimeFromStampMil(int64_t timestamp);
    static DateTime GetUTCDateTimeFromStampMil(std::string_view timestamp);
    static DateTime GetToday();
    static std::string FormatDate(const DateTime& time);

    static std::string FormatLeftTime(int seconds, bool showHour);
    static std::string FormatLeftTimeTwo(int seconds);
    static std::string FormatLeftTimeLong(int seconds);

    static std::string GetMonthString(int month);
    static std::string GetMonthStringShort(int month);
    static std::string GetDayOfWeekStr(const DateTime& date);
    static int GetDayOfWeekInt(const DateTime& date);
    static char GetWeekTitle(const DateTime& date);

    static std::vector<DateTime> GetBeforeWeek(const DateTime& dateTime);
    static std::vector<DateTime> GetAfterWeek(const DateTime& dateTime);
    static std::vector<DateTime> GetWeekByTimeAndAmount(const DateTime& dateTime, int amount);
};

} // namespace Lumo
