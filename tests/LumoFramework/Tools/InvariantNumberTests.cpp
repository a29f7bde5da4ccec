/*
 * Checks that numbers written as text read back to the same value, and that malformed text is
 * refused as a whole.
 */
#include "LumoFramework/Scripts/Tools/InvariantNumber.h"

#include <gtest/gtest.h>

using Lumo::InvariantNumber;

TEST(InvariantNumberTest, ParsesExactlyWhatItWrites)
{
    EXPECT_EQ(InvariantNumber::ToText(1e20f), "1e+20");
    EXPECT_EQ(InvariantNumber::Parse<float>(InvariantNumber::ToText(1.0f / 3)), 1.0f / 3);
    EXPECT_EQ(InvariantNumber::Parse<double>(InvariantNumber::ToText(0.1 + 0.2)), 0.1 + 0.2);
    EXPECT_EQ(InvariantNumber::Parse<int>(" +12 "), 12);
    EXPECT_EQ(InvariantNumber::Parse<int>("-7"), -7);
    // Trailing characters are not skipped, and 2147483648, one above the int maximum, is refused
    // rather than wrapped.
    for (const char* bad : {"", "+", "1,5", "12abc", "2147483648", "+-1", "0x10"})
        EXPECT_EQ(InvariantNumber::Parse<int>(bad), std::nullopt) << bad;
    EXPECT_EQ(InvariantNumber::Parse<double>("1,5"), std::nullopt);
}
