/*
 * Checks text, number, date, random and container helpers, many of them through tables of input
 * and expected result. Strings are UTF-8, so several cases use two-byte letters to show that the
 * work is done by character and not by byte. The helpers are static calls, yet casing depends on
 * the current culture, so the culture test sets it before each group of checks. Log output is read
 * through a capture object that must exist before the call.
 */
#include "Engine/Core/Debug.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/World.h"
#include "LumoFramework/Scripts/Tools/CultureInfo.h"
#include "LumoFramework/Scripts/Tools/CustomExtensions.h"

#include <array>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace
{

using Lumo::CustomExtensions;
using Lumo::DateTime;

TEST(CustomExtensions, DoubleToStrIsInvariantWithFifteenDigits)
{
    // Fifteen significant digits hide the rounding error of 0.1 + 0.2. Small and large values
    // switch to an exponent of at least two digits: 0.0001 is still plain and 0.00001 is not,
    // while 123456789012345 just fits with its fifteen digits. Minus zero loses its sign.
    const std::pair<double, const char*> cases[] = {
        {0.1 + 0.2, "0.3"},
        {0.00001, "1E-05"},
        {-60.0, "-60"},
        {0.0001, "0.0001"},
        {1e15, "1E+15"},
        {123456789012345.0, "123456789012345"},
        {1234.5678, "1234.5678"},
        {1.0 / 3.0, "0.333333333333333"},
        {-0.0, "0"},
        {2.5e-300, "2.5E-300"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(CustomExtensions::DoubleToStr(value), text) << value;
}

TEST(CustomExtensions, StrToDoubleAcceptsEveryInvariantNumberForm)
{
    // Outer spaces, group commas, a currency sign, a sign on either side and parentheses for a
    // negative are accepted. Text that does not parse as a whole gives 0, so "12abc" is 0 and not
    // 12, and a caller cannot tell bad text from a real zero.
    const std::pair<const char*, double> cases[] = {
        {"0.3", 0.3},
        {" 1,234.5 ", 1234.5},
        {"(42)", -42.0},
        {"-1.5E-02", -0.015},
        {"7-", -7.0},
        {"+3", 3.0},
        {"\xC2\xA4"
         "12.5",
         12.5},
        {".5", 0.5},
        {"1e3", 1000.0},
        {"abc", 0.0},
        {"12abc", 0.0},
        {"", 0.0},
        {"1.2.3", 0.0},
        {"(5", 0.0},
        {"1e", 0.0},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(CustomExtensions::StrToDouble(text), value) << '"' << text << '"';
}

TEST(CustomExtensions, SavedTextKeepsFifteenSignificantDigits)
{
    const double sum = 0.1 + 0.2;
    const double restored = CustomExtensions::StrToDouble(CustomExtensions::DoubleToStr(sum));
    // As a double the sum is about 0.30000000000000004; its text is "0.3", so reading it back
    // gives the double nearest 0.3, a different value.
    EXPECT_EQ(restored, 0.3);
    EXPECT_NE(restored, sum);
}

TEST(CustomExtensions, NumToStringShortensForDisplay)
{
    // The number is scaled to K, M or B and rounded, with commas kept: 1234567 gives 1234.567, so
    // 1,235K, and 9999999 rounds up to 10,000K. The next unit starts late: 1000000000 is still
    // 1,000M, not 1B.
    const std::pair<const char*, const char*> cases[] = {
        {"999", "999"},         {"1234", "1,234"},        {"123456", "123,456"},
        {"1234567", "1,235K"},  {"12345678", "12,346K"},  {"123456789", "123M"},
        {"9999999", "10,000K"}, {"1000000000", "1,000M"}, {"1234567890123", "1,235B"},
    };
    for (const auto& [num, text] : cases)
        EXPECT_EQ(CustomExtensions::NumToString(num), text) << num;
}

TEST(CustomExtensions, CaseOperations)
{
    // The literal is split because a hex escape swallows every hex digit after it: the c of "cole"
    // would become part of the escape for the second byte.
    EXPECT_EQ(CustomExtensions::FirstToUpper("\xC3\xA9"
                                             "cole"),
              "\xC3\x89"
              "cole"); // école -> École
    EXPECT_EQ(CustomExtensions::FirstToUpper(""), "");
    // OnlyFirstToUpper lowers all the rest of the text. AllWordFirstToUpper does so for each word
    // and keeps double and trailing spaces. CapitalFirstAny also starts a new word after an
    // apostrophe or a hyphen, hence "It'S".
    EXPECT_EQ(CustomExtensions::OnlyFirstToUpper("hELLO wORLD"), "Hello world");
    EXPECT_EQ(CustomExtensions::AllWordFirstToUpper("hELLO  big wORLD "), "Hello  Big World ");
    EXPECT_EQ(CustomExtensions::CapitalFirstAny("it's a dog-eat-dog world"), "It'S A Dog-Eat-Dog World");
    EXPECT_EQ(CustomExtensions::CapitalFirstAny("\xD0\xBF\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"),
              "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"); // привет -> Привет
    EXPECT_EQ(CustomExtensions::CapitalFirstAny(""), "");
}

TEST(CustomExtensions, CaseFollowsTheCurrentCulture)
{
    Lumo::CultureInfo::SetCurrentCulture("tr-TR");
    EXPECT_EQ(CustomExtensions::FirstToUpper("istanbul"), "\u0130stanbul");
    EXPECT_EQ(CustomExtensions::OnlyFirstToUpper("DI\u015e"), "D\u0131\u015f");
    EXPECT_EQ(CustomExtensions::CapitalFirstAny("iyi ak\u015fam"), "\u0130yi Ak\u015fam");
    Lumo::CultureInfo::SetCurrentCulture("en-US");
    EXPECT_EQ(CustomExtensions::FirstToUpper("istanbul"), "Istanbul");
    EXPECT_EQ(CustomExtensions::OnlyFirstToUpper("DI\u015e"), "Di\u015f");
    Engine::World::Reset();
}

TEST(CustomExtensions, TextOperations)
{
    EXPECT_EQ(CustomExtensions::TrimHeadChar("aaab", "a"), "b");
    EXPECT_EQ(CustomExtensions::TrimHeadChar("aaaa", "a"), "");
    EXPECT_EQ(CustomExtensions::TrimHeadChar("aab", "aa"), "aab") << "only a one-character item removes anything";
    EXPECT_TRUE(CustomExtensions::HasDuplicateLetters("hello"));
    EXPECT_FALSE(CustomExtensions::HasDuplicateLetters("Hand"));
    EXPECT_FALSE(CustomExtensions::HasDuplicateLetters(""));
    EXPECT_EQ(CustomExtensions::ToSplitList("a\xC3\xA9z"), (std::vector<std::string>{"a", "\xC3\xA9", "z"}));
    std::string text = "h\xC3\xA9llo";
    CustomExtensions::Reverse(text);
    EXPECT_EQ(text, "oll\xC3\xA9h");
    const std::vector<std::pair<std::string, bool>> pairs = {{"b", true}, {"a", false}};
    EXPECT_EQ(CustomExtensions::AppendUrlStr(pairs), "b=True&a=False");
    EXPECT_EQ(CustomExtensions::AppendUrlStr(std::map<std::string, int>{}), "");
}

TEST(CustomExtensions, ShuffleOfTwoSometimesKeepsTheOrderButTheArraySortNever)
{
    // A set keeps distinct results, so a size of 2 means that both {1, 2} and {2, 1} came up
    // within 200 runs.
    std::set<std::vector<int>> shuffled;
    for (int i = 0; i < 200; ++i)
    {
        std::vector<int> pair = {1, 2};
        shuffled.insert(CustomExtensions::Shuffle(pair));
    }
    EXPECT_EQ(shuffled.size(), 2u);

    Engine::Random::InitState(11);
    // Sizes start at 2 because a single element has no other place to go; at size 2 the swap is
    // the one allowed result.
    for (int size = 2; size <= 9; ++size)
    {
        for (int round = 0; round < 50; ++round)
        {
            std::vector<int> values(static_cast<size_t>(size));
            for (int i = 0; i < size; ++i)
                values[static_cast<size_t>(i)] = i;
            CustomExtensions::SortRandom(std::span<int>(values));
            for (int i = 0; i < size; ++i)
                EXPECT_NE(values[static_cast<size_t>(i)], i) << "size " << size;
        }
    }
}

TEST(CustomExtensions, SeededShuffleRepeatsAndShufflesPermute)
{
    std::vector<int> a = {1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<int> b = a;
    EXPECT_EQ(CustomExtensions::Shuffle(a, 1234), CustomExtensions::Shuffle(b, 1234));
    std::vector<int> listed = {5, 1, 4, 2, 3};
    CustomExtensions::SortRandom(listed);
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (std::vector<int>{1, 2, 3, 4, 5}));
    const std::vector<int> picked = CustomExtensions::GetRandomChilds(std::vector<int>{1, 2, 3, 4}, 2);
    EXPECT_EQ(picked.size(), 2u);
    EXPECT_THROW(CustomExtensions::GetRandomChilds(std::vector<int>{1}, 2), std::out_of_range);
}

TEST(CustomExtensions, DictionaryOperations)
{
    std::map<std::string, int> numbers = {{"a", 1}, {"b", 1}, {"c", 2}};
    EXPECT_EQ(CustomExtensions::TryGetValue(numbers, "zz"), 0);
    EXPECT_EQ(numbers.size(), 3u) << "a lookup never adds";
    EXPECT_EQ(CustomExtensions::GetValue(numbers, "c"), 2);
    EXPECT_EQ(CustomExtensions::GetKey(numbers, 1), "b") << "the later of two equal values";
    EXPECT_EQ(CustomExtensions::GetKey(numbers, 9), "");
    // The result tells whether the key was already there: a is overwritten with 5, d is new.
    EXPECT_TRUE(CustomExtensions::AddAndCover(numbers, "a", 5));
    EXPECT_FALSE(CustomExtensions::AddAndCover(numbers, "d", 6));
    EXPECT_EQ(numbers["a"], 5);

    std::unordered_map<int, std::shared_ptr<int>> pointers = {{1, std::make_shared<int>(3)}};
    EXPECT_EQ(CustomExtensions::TryGetValue(pointers, 2), nullptr);

    // An unordered_map cannot hold an order, so the sorted result comes back as a vector of pairs;
    // true asks for descending keys.
    const auto down =
        CustomExtensions::SortDictionary(std::unordered_map<int, char>{{2, 'b'}, {3, 'c'}, {1, 'a'}}, true);
    EXPECT_EQ(down, (std::vector<std::pair<int, char>>{{3, 'c'}, {2, 'b'}, {1, 'a'}}));
}

TEST(CustomExtensions, CollectionOperations)
{
    std::vector<int> list = {1, 2, 3, 4, 5};
    EXPECT_EQ(CustomExtensions::SliceList(list, 2), (std::vector<std::vector<int>>{{1, 2}, {3, 4}, {5}}));
    EXPECT_TRUE(CustomExtensions::SliceList(list, 0).empty());
    EXPECT_EQ(CustomExtensions::SubArray(std::span<const int>(list), 1, 3), (std::vector<int>{2, 3, 4}));
    EXPECT_THROW(CustomExtensions::SubArray(std::span<const int>(list), 4, 2), std::out_of_range);
    CustomExtensions::Swap(list, 0, 4);
    EXPECT_EQ(list, (std::vector<int>{5, 2, 3, 4, 1}));
    // The separator follows each element, the last one too; lists get the prefix and maps do not.
    EXPECT_EQ(CustomExtensions::ToStr(std::vector<int>{1, 2}), "List ToString:1,2,");
    EXPECT_EQ(CustomExtensions::ToStr(std::vector<std::string>{"a"}, ";"), "List ToString:a;");
    EXPECT_EQ(CustomExtensions::ToStr(std::map<std::string, bool>{{"x", true}, {"y", false}}), "x:True,y:False,");
}

TEST(CustomExtensions, WeekOfYearStartsOnMonday)
{
    struct Case
    {
        DateTime date;
        int week;
    };
    // With the default rule, week 1 begins on January 1 whatever the weekday, and each Monday
    // opens the next week. 2024 began on a Monday, so December 31, day 366, falls in week (366 -
    // 1) / 7 + 1 = 53.
    const Case cases[] = {
        {DateTime(2025, 1, 1), 1},                               // a Wednesday
        {DateTime(2025, 1, 5), 1},                               // the Sunday after
        {DateTime(2025, 1, 6), 2},                               // the first Monday
        {DateTime(2023, 1, 1), 1},                               // a Sunday: a week of one day
        {DateTime(2023, 1, 2), 2},    {DateTime(2024, 1, 1), 1}, // a Monday
        {DateTime(2024, 12, 31), 53},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CustomExtensions::GetWeekOfYear(c.date), c.week) << c.date.year() << "-" << c.date.dayOfYear();
    // January 1, 2021 was a Friday, so that week has only three days in 2021, fewer than four, and
    // counts as week 53 of 2020.
    EXPECT_EQ(CustomExtensions::GetWeekOfYear(DateTime(2021, 1, 3), Lumo::CalendarWeekRule::FirstFourDayWeek), 53);
}

TEST(CustomExtensions, NumbersColoursAndDays)
{
    EXPECT_EQ(CustomExtensions::GetDayOfWeek(DateTime(2025, 1, 6), Lumo::DayOfWeek::Monday), 0);
    EXPECT_EQ(CustomExtensions::GetDayOfWeek(DateTime(2025, 1, 5), Lumo::DayOfWeek::Monday), 6);
    EXPECT_FLOAT_EQ(CustomExtensions::Remap(5.0f, 0.0f, 10.0f, 100.0f, 200.0f), 150.0f);
    // Remap does not clamp: 20 lies at twice the length of the source range, so the result is 2.
    EXPECT_FLOAT_EQ(CustomExtensions::Remap(20.0f, 0.0f, 10.0f, 0.0f, 1.0f), 2.0f);

    const Engine::Color orange = CustomExtensions::HexToColor("#FF8000", false);
    EXPECT_FLOAT_EQ(orange.r, 1.0f);
    EXPECT_FLOAT_EQ(orange.g, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(orange.b, 0.0f);
    EXPECT_FLOAT_EQ(orange.a, 1.0f);
    EXPECT_FLOAT_EQ(CustomExtensions::HexToColor("00000080", true).a, 128.0f / 255.0f);
    // Without the flag the last two digits are ignored and alpha is 1.
    EXPECT_FLOAT_EQ(CustomExtensions::HexToColor("00000080", false).a, 1.0f);
    EXPECT_THROW(CustomExtensions::HexToColor("#12", false), std::invalid_argument);
}

TEST(CustomExtensions, ProcessFuncRunTimeRunsAndLogsTheTag)
{
    Engine::Debug::Capture capture;
    bool ran = false;
    CustomExtensions::ProcessFuncRunTime("load", [&] { ran = true; });
    EXPECT_TRUE(ran);
    // ASSERT ends the test if the count is wrong, since lines()[0] needs a logged line. The time
    // between prefix and final space varies and is not compared.
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_TRUE(capture.lines()[0].message.starts_with("load 运行用时 : "));
    EXPECT_TRUE(capture.lines()[0].message.ends_with(" "));
}

} // namespace
